#!/usr/bin/env python3
"""Generates the game's SVG pictures under assets/Pictures/.

Everything is drawn from simple shapes, so the pictures are ours and reproducible: run
`python3 tools/generate_art.py` after changing the league or item file and commit the output.
It also draws the application icon (packaging/courtwise.svg and a 256-pixel PNG of the same
shapes, rasterised here so that no image tool is needed).
"""
import colorsys
import hashlib
import os
import random
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "Pictures")


def write(path, svg):
    full = os.path.join(OUT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(svg.strip() + "\n")


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb(h % 1.0, l, s)
    return "#%02X%02X%02X" % (int(r * 255), int(g * 255), int(b * 255))


def abbreviation(name):
    words = [w for w in name.split(" ") if w]
    return "".join(w[0] for w in words) if len(words) > 1 else name[:1]


def team_logos():
    with open(os.path.join(ASSETS, "Data", "league.txt"), encoding="utf-8") as f:
        names = [line.split(",")[0] for line in f.read().split("\n")]
    shapes = ["shield", "circle", "hex", "diamond", "round"]
    for team_id, name in enumerate(names):
        # Golden-ratio hue steps keep thirty colours apart from each other.
        hue = (team_id * 0.618034) % 1.0
        primary = hsl(hue, 0.65, 0.45)
        secondary = hsl(hue + 0.5, 0.55, 0.60)
        dark = hsl(hue, 0.50, 0.20)
        shape = shapes[team_id % len(shapes)]
        if shape == "shield":
            body = f'<path d="M100 10 L180 40 L170 120 Q160 170 100 192 Q40 170 30 120 L20 40 Z" fill="{primary}" stroke="{dark}" stroke-width="8"/>'
        elif shape == "circle":
            body = f'<circle cx="100" cy="100" r="88" fill="{primary}" stroke="{dark}" stroke-width="8"/>'
        elif shape == "hex":
            body = f'<polygon points="100,10 178,55 178,145 100,190 22,145 22,55" fill="{primary}" stroke="{dark}" stroke-width="8"/>'
        elif shape == "diamond":
            body = f'<polygon points="100,8 192,100 100,192 8,100" fill="{primary}" stroke="{dark}" stroke-width="8"/>'
        else:
            body = f'<rect x="16" y="16" width="168" height="168" rx="40" fill="{primary}" stroke="{dark}" stroke-width="8"/>'
        letters = abbreviation(name)
        size = 84 if len(letters) <= 2 else 62
        write(f"Logos/{team_id}", f'''
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">
  {body}
  <circle cx="100" cy="100" r="58" fill="none" stroke="{secondary}" stroke-width="6" opacity="0.8"/>
  <path d="M42 100 H158 M100 42 V158" stroke="{secondary}" stroke-width="3" opacity="0.35"/>
  <text x="100" y="{100 + size * 0.35:.0f}" font-family="DejaVu Sans, sans-serif" font-size="{size}" font-weight="bold" text-anchor="middle" fill="#FFFFFF" stroke="{dark}" stroke-width="3" paint-order="stroke">{letters}</text>
</svg>''')


SKIN = ["#F5D6C6", "#EBC2A1", "#D9A17E", "#C68863", "#A86B4B", "#8D5538", "#6E3F28", "#4F2C1C"]
HAIR = ["#1B1B1B", "#3B2618", "#6A4325", "#A0662E", "#D9B36C", "#8C8C8C", "#5A1E12"]
JERSEY = ["#1F4E9A", "#B8322A", "#1E7A4C", "#6B2E8F", "#D98A12", "#2A2A2A", "#0F6F7A"]


def face(rng, shirt_colour, staff=False):
    skin = rng.choice(SKIN)
    hair = rng.choice(HAIR)
    style = rng.randrange(5)
    eye_y = 92
    parts = [f'<rect width="200" height="200" fill="#1B2C4A"/>']
    # Shoulders and shirt (a jersey for players, a collar and tie for staff).
    parts.append(f'<path d="M30 200 Q40 150 100 145 Q160 150 170 200 Z" fill="{shirt_colour}"/>')
    if staff:
        parts.append('<path d="M85 148 L100 170 L115 148 Z" fill="#FFFFFF"/>')
        parts.append(f'<path d="M97 160 L103 160 L106 198 L94 198 Z" fill="{rng.choice(JERSEY)}"/>')
    else:
        # A jersey trim instead of a number: a drawn number read as the player's shirt number,
        # which the game does not have. The draw stays so that every face keeps its looks.
        rng.randrange(0, 56)
        parts.append('<path d="M78 150 Q100 176 122 150" stroke="#FFFFFF" stroke-width="5" fill="none" opacity="0.8"/>')
    parts.append(f'<rect x="88" y="128" width="24" height="24" fill="{skin}"/>')
    width = rng.choice([58, 62, 66])
    parts.append(f'<ellipse cx="100" cy="95" rx="{width/2+12:.0f}" ry="48" fill="{skin}"/>')
    parts.append(f'<ellipse cx="{100-width/2-12:.0f}" cy="98" rx="7" ry="11" fill="{skin}"/>')
    parts.append(f'<ellipse cx="{100+width/2+12:.0f}" cy="98" rx="7" ry="11" fill="{skin}"/>')
    if style == 0:
        parts.append(f'<path d="M58 80 Q100 30 142 80 Q130 60 100 58 Q70 60 58 80 Z" fill="{hair}"/>')
    elif style == 1:
        parts.append(f'<path d="M56 88 Q52 40 100 38 Q148 40 144 88 Q136 62 100 60 Q64 62 56 88 Z" fill="{hair}"/>')
    elif style == 2:
        for x in range(62, 140, 10):
            parts.append(f'<circle cx="{x}" cy="{56 + abs(100 - x) // 4}" r="9" fill="{hair}"/>')
    elif style == 3:
        parts.append(f'<path d="M60 78 Q100 48 140 78 L140 70 Q100 36 60 70 Z" fill="{hair}" opacity="0.6"/>')
    # style 4: shaved head, no hair drawn.
    if rng.random() < 0.35:
        parts.append(f'<path d="M70 118 Q100 150 130 118 Q128 138 100 142 Q72 138 70 118 Z" fill="{hair}" opacity="0.9"/>')
    for dx in (-16, 16):
        parts.append(f'<ellipse cx="{100+dx}" cy="{eye_y}" rx="6" ry="4" fill="#FFFFFF"/>')
        parts.append(f'<circle cx="{100+dx}" cy="{eye_y}" r="2.6" fill="#222222"/>')
        parts.append(f'<path d="M{100+dx-8} {eye_y-9} Q{100+dx} {eye_y-13} {100+dx+8} {eye_y-9}" stroke="{hair}" stroke-width="3" fill="none"/>')
    parts.append(f'<path d="M100 96 Q96 110 100 112" stroke="#00000055" stroke-width="2" fill="none"/>')
    mouth = rng.choice(["M88 122 Q100 130 112 122", "M90 124 L110 124", "M88 121 Q100 127 112 121"])
    parts.append(f'<path d="{mouth}" stroke="#5A2A22" stroke-width="3" fill="none" stroke-linecap="round"/>')
    if staff and rng.random() < 0.4:
        parts.append('<g fill="none" stroke="#222222" stroke-width="2.5"><circle cx="84" cy="92" r="10"/><circle cx="116" cy="92" r="10"/><path d="M94 92 H106"/></g>')
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">' + "".join(parts) + "</svg>"


def portraits():
    rng = random.Random(2026)
    for i in range(40):
        write(f"Faces/{i}", face(rng, JERSEY[i % len(JERSEY)]))
    for i in range(10):
        write(f"Faces/Staff/{i}", face(rng, "#2B2F3A", staff=True))


BALL_COLOURS = {"Ruby": ("#C3123B", "#FF6F8E"), "Gold": ("#C99A0E", "#FFE27A"), "Silver": ("#8E99A6", "#E8EDF2")}


def item_svg(item_type, ball_type, seed):
    main, light = BALL_COLOURS[ball_type]
    if item_type == "Shoes":
        art = f'<path d="M30 120 Q40 80 70 82 L96 100 Q130 106 170 118 Q178 132 168 140 L36 140 Q26 134 30 120 Z" fill="{main}" stroke="#1B1B1B" stroke-width="4"/><path d="M34 140 H168" stroke="{light}" stroke-width="8"/><path d="M70 90 L84 104 M80 86 L94 100" stroke="{light}" stroke-width="4"/>'
    elif item_type == "ArmSleeves":
        art = f'<path d="M70 30 L130 30 L122 170 L78 170 Z" fill="{main}" stroke="#1B1B1B" stroke-width="4"/><path d="M74 60 H126 M76 140 H124" stroke="{light}" stroke-width="8"/>'
    elif item_type == "Sweatbands":
        art = f'<ellipse cx="100" cy="100" rx="62" ry="40" fill="none" stroke="{main}" stroke-width="26"/><ellipse cx="100" cy="100" rx="62" ry="40" fill="none" stroke="{light}" stroke-width="4" stroke-dasharray="6 8"/>'
    else:
        art = f'<path d="M60 40 L80 30 Q100 44 120 30 L140 40 L168 70 L148 90 L140 80 L140 170 L60 170 L60 80 L52 90 L32 70 Z" fill="{main}" stroke="#1B1B1B" stroke-width="4"/><path d="M60 120 H140" stroke="{light}" stroke-width="6"/>'
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">
  <rect x="6" y="6" width="188" height="188" rx="24" fill="#15243F" stroke="{light}" stroke-width="6"/>
  {art}
  <circle cx="166" cy="34" r="14" fill="{main}" stroke="{light}" stroke-width="3"/>
</svg>'''


def items():
    with open(os.path.join(ASSETS, "Data", "items.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    for line_number, line in enumerate(lines):
        fields = line.split(",")
        image = int(fields[0]) if fields[0].strip().isdigit() else line_number
        write(f"Items/{image}", item_svg(fields[1], fields[2], line_number))


def balls_and_sprites():
    for name, (main, light) in BALL_COLOURS.items():
        write(f"Balls/{name}", f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">
  <defs><radialGradient id="g" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{main}"/></radialGradient></defs>
  <circle cx="100" cy="100" r="90" fill="url(#g)" stroke="#1B1B1B" stroke-width="5"/>
  <path d="M10 100 H190 M100 10 V190 M38 38 Q100 100 38 162 M162 38 Q100 100 162 162" stroke="#1B1B1B" stroke-width="5" fill="none"/>
</svg>''')
    write("Sprites/Gem", '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <polygon points="20,35 35,15 65,15 80,35 50,88" fill="#2FD3E6" stroke="#0E6B7A" stroke-width="4"/>
  <polygon points="20,35 80,35 50,88" fill="#19A9C4"/><polygon points="35,15 50,35 65,15" fill="#8EF1FF"/>
</svg>''')
    write("Sprites/Time", '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <circle cx="50" cy="50" r="40" fill="#FFFFFF" stroke="#22375C" stroke-width="8"/>
  <path d="M50 24 V50 L68 62" stroke="#22375C" stroke-width="8" fill="none" stroke-linecap="round"/>
</svg>''')
    write("Sprites/Star", '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <polygon points="50,6 62,38 96,38 68,58 79,92 50,72 21,92 32,58 4,38 38,38" fill="#FFC83D" stroke="#B07800" stroke-width="4"/>
</svg>''')


# The icon: a ball with its seams on the game's dark blue. One description of the shapes feeds
# both the SVG and the rasteriser, so the two files show the same picture.
ICON_SIZE = 256
ICON_BACK = (0x13, 0x21, 0x3A)
ICON_BALL = (0xE8, 0x74, 0x1E)
ICON_LINE = (0x1B, 0x1B, 0x1B)
ICON_CORNER = 48
ICON_BALL_CENTRE = (128, 128)
ICON_BALL_RADIUS = 94
ICON_SEAM = 7
# The two side seams are arcs of circles centred off the ball.
ICON_ARCS = [((128 - 150, 128), 128), ((128 + 150, 128), 128)]


def hex_colour(rgb):
    return "#%02X%02X%02X" % rgb


def icon_svg():
    cx, cy = ICON_BALL_CENTRE
    r = ICON_BALL_RADIUS
    arcs = "".join(f'<circle cx="{x}" cy="{y}" r="{radius}"/>' for (x, y), radius in ICON_ARCS)
    line = hex_colour(ICON_LINE)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {ICON_SIZE} {ICON_SIZE}" width="{ICON_SIZE}" height="{ICON_SIZE}">
  <defs><clipPath id="ball"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath></defs>
  <rect x="0" y="0" width="{ICON_SIZE}" height="{ICON_SIZE}" rx="{ICON_CORNER}" fill="{hex_colour(ICON_BACK)}"/>
  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{hex_colour(ICON_BALL)}"/>
  <g clip-path="url(#ball)" fill="none" stroke="{line}" stroke-width="{ICON_SEAM}">
    <path d="M{cx - r} {cy} H{cx + r} M{cx} {cy - r} V{cy + r}"/>{arcs}
  </g>
  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{line}" stroke-width="{ICON_SEAM}"/>
</svg>'''


def icon_colour_at(x, y):
    """The colour of the icon at a point, or None outside it (transparent)."""
    size = ICON_SIZE
    corner = ICON_CORNER
    nx = min(max(x, corner), size - corner)
    ny = min(max(y, corner), size - corner)
    if (x - nx) ** 2 + (y - ny) ** 2 > corner ** 2 or not (0 <= x <= size and 0 <= y <= size):
        return None
    cx, cy = ICON_BALL_CENTRE
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    half = ICON_SEAM / 2
    if abs(distance - ICON_BALL_RADIUS) <= half:
        return ICON_LINE
    if distance > ICON_BALL_RADIUS:
        return ICON_BACK
    if abs(x - cx) <= half or abs(y - cy) <= half:
        return ICON_LINE
    for (ax, ay), radius in ICON_ARCS:
        if abs(((x - ax) ** 2 + (y - ay) ** 2) ** 0.5 - radius) <= half:
            return ICON_LINE
    return ICON_BALL


def icon_png():
    samples = 4
    rows = []
    for py in range(ICON_SIZE):
        row = bytearray([0])  # filter: none
        for px in range(ICON_SIZE):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = icon_colour_at(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                    if colour is not None:
                        total[0] += colour[0]
                        total[1] += colour[1]
                        total[2] += colour[2]
                        total[3] += 1
            covered = total[3]
            if covered == 0:
                row += bytes(4)
            else:
                row += bytes([round(total[0] / covered), round(total[1] / covered),
                              round(total[2] / covered), round(255 * covered / samples ** 2)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", ICON_SIZE, ICON_SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def application_icon():
    folder = os.path.join(ROOT, "packaging")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "courtwise.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg().strip() + "\n")
    with open(os.path.join(folder, "courtwise.png"), "wb") as f:
        f.write(icon_png())


if __name__ == "__main__":
    application_icon()
    team_logos()
    portraits()
    items()
    balls_and_sprites()
    count = sum(len(files) for _, _, files in os.walk(OUT))
    print(f"wrote {count} pictures under {os.path.relpath(OUT, ROOT)}")
