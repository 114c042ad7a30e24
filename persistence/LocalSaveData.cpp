/*
 * Hands a league snapshot to the JSON writer, whole or in pieces, and reads one back; the
 * in-memory read wraps its text in a source and goes through the source overload, so both share
 * one rule on failure.
 */
#include "persistence/LocalSaveData.h"

#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/JsonSaveWriter.h"
#include "season/Match.h"

namespace cw {

SaveText WriteLocalSave(LocalSaveData& data, size_t expectedBytes) {
    return JsonSaveWriter::Write(data, expectedBytes);
}

std::string WriteLocalSaveInPieces(LocalSaveData& data, const JsonSaveWriter::PieceSink& write,
                                   size_t pieceBytes) {
    return JsonSaveWriter::WriteInPieces(data, write, pieceBytes);
}

LocalSaveRead ReadLocalSave(std::string_view text, const std::string& fileName) {
    TextSaveSource source(text);
    LocalSaveRead read;
    ReadLocalSave(source, fileName, read);
    return read;
}

void ReadLocalSave(SaveSource& source, const std::string& fileName, LocalSaveRead& read) {
    read.error = ReadSaveJson(source, fileName, read.data, &read.lines);
    if (!read.Ok()) {
        // Nothing of a save that failed half-way is handed out.
        read.data = LocalSaveData();
        // The lines are kept by the addresses of records just discarded, so they go too; only the
        // error stays, which keeps Ok() false.
        read.lines = SaveTextLines();
    }
}

}  // namespace cw
