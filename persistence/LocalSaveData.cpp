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

SaveText WriteLocalSave(LocalSaveData& data) {
    return JsonSaveWriter::Write(data);
}

LocalSaveRead ReadLocalSave(std::string_view text, const std::string& fileName) {
    LocalSaveRead read;
    read.error = ReadSaveJson(text, fileName, read.data);
    if (!read.Ok()) {
        // Nothing of a save that failed half-way is handed out.
        read.data = LocalSaveData();
    }
    return read;
}

}  // namespace cw
