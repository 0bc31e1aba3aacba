/*
 * Builds synthetic compiled asset catalogs in memory, so tests can choose their contents and then
 * damage chosen bytes. The builder's setters and add() only record settings and renditions;
 * build() turns them into blocks held by a BlockStore, groups entries into trees, and has the
 * store lay everything out as one byte string. The outer container is big-endian while the catalog
 * records inside it are little-endian, hence the two sets of append helpers. The result also maps
 * role names to block numbers and file offsets, which the put and get helpers at the end can use
 * to read or patch a built catalog.
 */
#include "tests/support/AssetCatalogBuilder.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace quorvane::testing {

namespace {

void appendBE32(std::string& out, std::uint32_t v)
{
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void appendBE16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void appendLE32(std::string& out, std::uint32_t v)
{
    out.push_back(char(v));
    out.push_back(char(v >> 8));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 24));
}

void appendLE16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v));
    out.push_back(char(v >> 8));
}

// A four-character code as CoreUI stores it (little-endian, so reversed).
void appendCode(std::string& out, std::string_view code)
{
    // The first character lands in the high byte, so "CTAR" becomes 0x43544152 and is stored as
    // the bytes "RATC". Codes shorter than four characters are filled with spaces; an empty code
    // is written as zero instead.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | std::uint8_t(i < code.size() ? code[i] : ' ');
    }
    appendLE32(out, code.empty() ? 0 : v);
}

// Fixed-width field: longer text is cut, shorter text is filled with zero bytes. Text that takes
// up the whole field has no terminating zero.
void appendPadded(std::string& out, std::string_view text, std::size_t size)
{
    std::string field(text.substr(0, size));
    field.resize(size, '\0');
    out += field;
}

// Holds the blocks in index order until layout() gives them addresses. Blocks are never removed or
// reordered, so an index returned by add() stays valid and can be written into other blocks. A
// block may have several roles; giving a role again moves the name to the newer block.
class BlockStore {
public:
    // Block 0 is a placeholder that stays empty, so index 0 can mean "no block" in the leaf links.
    BlockStore() { blocks_.emplace_back(); }

    std::uint32_t add(std::string bytes, const std::string& role = {})
    {
        blocks_.push_back(std::move(bytes));
        const auto index = std::uint32_t(blocks_.size() - 1);
        if (!role.empty()) {
            roles_[role] = index;
        }
        return index;
    }
    // The reference lasts only until the next add(), which may move the stored strings.
    std::string& at(std::uint32_t index) { return blocks_.at(index); }
    void role(const std::string& name, std::uint32_t index) { roles_[name] = index; }

    // Builds a tree of (key, value) entries; returns the tree header block.
    std::uint32_t tree(const std::string& name, std::vector<std::pair<std::string, std::string>> entries, std::size_t capacity,
                       std::uint32_t keySize)
    {
        // Readers search trees by key, so entries go in byte order of the key, whatever order the
        // caller gave. Equal keys are all kept and ordered by value.
        std::sort(entries.begin(), entries.end());
        std::vector<std::pair<std::uint32_t, std::uint32_t>> refs;  // value, key
        for (auto& [key, value] : entries) {
            // Role numbers follow the sorted position: "FACETKEYS.key0" is the smallest name, not
            // the first one added.
            const std::uint32_t valueIndex = add(value, name + ".value" + std::to_string(refs.size()));
            const std::uint32_t keyIndex = add(key, name + ".key" + std::to_string(refs.size()));
            refs.emplace_back(valueIndex, keyIndex);
        }
        // Leaves, chained forward and backward.
        std::vector<std::uint32_t> leaves;
        std::vector<std::uint32_t> firstKeys;
        // Five entries with capacity 2 start leaves at 0, 2 and 4. An empty tree still gets one
        // leaf with a count of 0, so the header has a root to point at.
        for (std::size_t start = 0; start < refs.size() || leaves.empty(); start += capacity) {
            // All leaves are reserved before any is filled, because each one stores the index of
            // the leaf after it.
            leaves.push_back(add(std::string(4096, '\0'), name + ".leaf" + std::to_string(leaves.size())));
            firstKeys.push_back(start < refs.size() ? refs[start].second : 0);
            if (start >= refs.size()) break;
        }
        for (std::size_t l = 0; l < leaves.size(); ++l) {
            std::string node;
            const std::size_t begin = l * capacity;
            const std::size_t end = std::min(refs.size(), begin + capacity);
            appendBE16(node, 1);
            appendBE16(node, std::uint16_t(end > begin ? end - begin : 0));
            appendBE32(node, l + 1 < leaves.size() ? leaves[l + 1] : 0);
            appendBE32(node, l > 0 ? leaves[l - 1] : 0);
            for (std::size_t i = begin; i < end; ++i) {
                appendBE32(node, refs[i].first);
                appendBE32(node, refs[i].second);
            }
            // A node takes 12 bytes plus 8 per entry, so 4096 bytes hold at most 510 entries. The
            // capacity must stay within that, since resize would cut off the rest.
            node.resize(4096, '\0');
            at(leaves[l]) = node;
        }
        // A lone leaf is its own root. Otherwise one inner node lists every leaf with the key of
        // its first entry, so a tree is never more than two levels deep.
        std::uint32_t root = leaves.front();
        if (leaves.size() > 1) {
            std::string node;
            appendBE16(node, 0);
            appendBE16(node, std::uint16_t(leaves.size()));
            appendBE32(node, 0);
            appendBE32(node, 0);
            for (std::size_t l = 0; l < leaves.size(); ++l) {
                appendBE32(node, leaves[l]);
                appendBE32(node, firstKeys[l]);
            }
            node.resize(4096, '\0');
            root = add(node, name + ".inner");
        }
        // A second name for the leaf or inner node, so a caller can find the root without knowing
        // how deep the tree is.
        role(name + ".root", root);
        std::string header = "tree";
        appendBE32(header, 1);
        appendBE32(header, root);
        appendBE32(header, 4096);
        appendBE32(header, std::uint32_t(refs.size()));
        header.push_back('\0');
        appendBE32(header, keySize);
        appendBE32(header, 0);
        return add(header, name + ".tree");
    }

    // Writes blocks, block table and variable table in that order, noting where each begins, and
    // fills in the file header last because it needs those positions. The variables map names to
    // block indices, which is how a reader finds its starting points.
    BuiltCatalog layout(const std::vector<std::pair<std::string, std::uint32_t>>& variables)
    {
        BuiltCatalog built;
        std::string& out = built.bytes;
        // Room for the header, so block 1 starts at address 512. In build() that is the 436-byte
        // catalog header, which puts block 2 at 948.
        out.assign(512, '\0');
        std::vector<std::pair<std::uint32_t, std::uint32_t>> table(blocks_.size(), {0, 0});
        for (std::size_t i = 1; i < blocks_.size(); ++i) {
            table[i] = {std::uint32_t(out.size()), std::uint32_t(blocks_[i].size())};
            out += blocks_[i];
        }
        const auto blockTable = std::uint32_t(out.size());
        appendBE32(out, std::uint32_t(table.size()));
        for (const auto& [address, length] : table) {
            appendBE32(out, address);
            appendBE32(out, length);
        }
        appendBE32(out, 0);  // no free blocks
        const auto blockTableLength = std::uint32_t(out.size() - blockTable);
        const auto variableTable = std::uint32_t(out.size());
        appendBE32(out, std::uint32_t(variables.size()));
        for (const auto& [name, index] : variables) {
            appendBE32(out, index);
            // The length prefix is a single byte, so a variable name can have at most 255
            // characters.
            out.push_back(char(name.size()));
            out += name;
        }
        const auto variableTableLength = std::uint32_t(out.size() - variableTable);

        std::string header = "BOMStore";
        appendBE32(header, 1);
        std::uint32_t nonNull = 0;
        // Block 0 is the one entry left out of this count; an empty block added later still has an
        // address and is counted.
        for (const auto& [address, length] : table) nonNull += (address != 0 || length != 0) ? 1 : 0;
        appendBE32(header, nonNull);
        appendBE32(header, blockTable);
        appendBE32(header, blockTableLength);
        appendBE32(header, variableTable);
        appendBE32(header, variableTableLength);
        // The header is 32 bytes and replaces as many reserved ones, so the addresses already
        // recorded stay right.
        out.replace(0, header.size(), header);

        built.offsets["header"] = 0;
        built.offsets["blockTable"] = blockTable;
        built.offsets["variableTable"] = variableTable;
        for (const auto& [role, index] : roles_) {
            built.blocks[role] = index;
            built.offsets[role] = table[index].first;
        }
        // Includes the empty block 0, unlike the count in the header.
        built.blockCount = std::uint32_t(table.size());
        return built;
    }

private:
    std::vector<std::string> blocks_;
    std::map<std::string, std::uint32_t> roles_;
};

// Attribute ids that may appear in the key format. keyOf in build() maps them to rendition fields;
// kLocalization has no case there, so its column is written as 0.
constexpr std::uint32_t kAppearance = 7, kLocalization = 13, kScale = 12, kIdiom = 15, kSubtype = 16, kDimension2 = 9,
                        kDimension1 = 8, kIdentifier = 17, kElement = 1, kPart = 2;

}  // namespace

AssetCatalogBuilder::AssetCatalogBuilder()
    : keyFormat_{kAppearance, kLocalization, kScale, kIdiom, kSubtype, kDimension2, kDimension1, kIdentifier, kElement, kPart}
{
}

// Replaces the whole list. Order matters, because it sets both the column order of rendition keys
// and how they sort. Leaving out an attribute can give two renditions the same key.
AssetCatalogBuilder& AssetCatalogBuilder::keyFormat(std::vector<std::uint32_t> ids)
{
    keyFormat_ = std::move(ids);
    return *this;
}

// Only adds the name to the APPEARANCEKEYS tree. Renditions refer to an appearance by its number,
// and nothing checks that the two agree.
AssetCatalogBuilder& AssetCatalogBuilder::appearance(std::string name, std::uint16_t id)
{
    appearances_.emplace_back(std::move(name), id);
    return *this;
}

AssetCatalogBuilder& AssetCatalogBuilder::thinning(std::string parameters)
{
    thinning_ = std::move(parameters);
    return *this;
}

// Drops the block and its variable, so a value set through thinning() no longer reaches the
// output.
AssetCatalogBuilder& AssetCatalogBuilder::withoutExtendedMetadata()
{
    extendedMetadata_ = false;
    return *this;
}

// At least 1, because the leaf loop in BlockStore::tree advances by this amount and would never
// end with 0. Small values force a tree with several leaves.
AssetCatalogBuilder& AssetCatalogBuilder::leafCapacity(std::size_t entries)
{
    leafCapacity_ = std::max<std::size_t>(1, entries);
    return *this;
}

AssetCatalogBuilder& AssetCatalogBuilder::add(SyntheticRendition rendition)
{
    renditions_.push_back(std::move(rendition));
    return *this;
}

// The size is in real pixels and is not multiplied by the scale: 120 at scale 2 gives a 120 by 120
// rendition named "120.png".
SyntheticRendition AssetCatalogBuilder::iconImage(std::uint32_t pixels, std::uint16_t scale, std::uint16_t idiom, bool opaque,
                                                  std::string facet)
{
    SyntheticRendition r;
    r.facet = std::move(facet);
    r.renditionName = std::to_string(pixels) + ".png";
    r.part = 220;
    r.width = r.height = pixels;
    r.scale = scale;
    r.idiom = idiom;
    r.opaque = opaque;
    return r;
}

SyntheticRendition AssetCatalogBuilder::image(std::string facet, std::uint32_t width, std::uint32_t height, std::uint16_t scale,
                                              bool opaque)
{
    SyntheticRendition r;
    r.renditionName = facet + (scale > 1 ? "@" + std::to_string(scale) + "x.png" : ".png");
    r.facet = std::move(facet);
    r.width = width;
    r.height = height;
    r.scale = scale;
    r.opaque = opaque;
    r.flags = 0x10;
    return r;
}

// Works on a local store and leaves the builder unchanged, so it can be called again after more
// settings and gives the same bytes for the same input. Facet identifiers must be assigned before
// any rendition key is made.
BuiltCatalog AssetCatalogBuilder::build() const
{
    BlockStore store;
    std::vector<std::pair<std::string, std::uint32_t>> variables;

    // Catalog header.
    std::string car;
    appendCode(car, "CTAR");
    appendLE32(car, 918);
    appendLE32(car, 17);
    appendLE32(car, 0);
    appendLE32(car, std::uint32_t(renditions_.size()));
    appendPadded(car, "@(#)PROGRAM:CoreUI  PROJECT:CoreUI-918.3\n", 128);
    appendPadded(car, "Xcode 16.4 (16F6) via AssetCatalogSimulatorAgent", 256);
    car.append(16, '\x11');  // UUID
    appendLE32(car, 0);
    appendLE32(car, 2);
    appendLE32(car, 1);
    appendLE32(car, 2);
    variables.emplace_back("CARHEADER", store.add(car, "CARHEADER"));

    if (extendedMetadata_) {
        // Written as plain characters in reading order, unlike the codes that go through
        // appendCode.
        std::string meta = "META";
        appendPadded(meta, thinning_, 256);
        appendPadded(meta, "13.0", 256);
        appendPadded(meta, "ios", 256);
        appendPadded(meta, "@(#)PROGRAM:CoreThemeDefinition  PROJECT:CoreThemeDefinition-605", 256);
        variables.emplace_back("EXTENDED_METADATA", store.add(meta, "EXTENDED_METADATA"));
    }

    std::string keyFormat;
    appendCode(keyFormat, "kfmt");
    appendLE32(keyFormat, 0);
    appendLE32(keyFormat, std::uint32_t(keyFormat_.size()));
    for (const auto id : keyFormat_) appendLE32(keyFormat, id);
    variables.emplace_back("KEYFORMAT", store.add(keyFormat, "KEYFORMAT"));

    // Facets get identifiers in order of first use.
    std::map<std::string, std::uint16_t> identifiers;
    std::vector<std::pair<std::string, std::string>> facetEntries;
    for (const auto& r : renditions_) {
        // The first rendition of a facet decides its token; later ones share its identifier.
        // Identifiers run 1000, 1001 and so on, and renditions without a facet get no entry and
        // use 0 in their key.
        if (r.facet.empty() || identifiers.count(r.facet) != 0) continue;
        const auto id = std::uint16_t(1000 + identifiers.size());
        identifiers[r.facet] = id;
        std::string token;
        appendLE16(token, 0);
        appendLE16(token, 0);
        // Three pairs of attribute id and value follow: element, part and identifier, using the
        // same ids as the key format.
        appendLE16(token, 3);
        appendLE16(token, 1);
        appendLE16(token, 85);
        appendLE16(token, 2);
        appendLE16(token, r.part == 218 ? 220 : r.part);
        appendLE16(token, 17);
        appendLE16(token, id);
        facetEntries.emplace_back(r.facet, token);
    }

    // Makes two little-endian bytes per attribute in key format order, so every key has the length
    // given to the RENDITIONS tree. An attribute without a case still takes its two bytes, as 0,
    // which keeps later columns in place.
    const auto keyOf = [&](const SyntheticRendition& r) {
        std::string key;
        for (const auto id : keyFormat_) {
            std::uint16_t v = 0;
            switch (id) {
            case kAppearance: v = r.appearance; break;
            case kScale: v = r.scale; break;
            case kIdiom: v = r.idiom; break;
            case kSubtype: v = r.subtype; break;
            case kDimension2: v = r.iconIndex; break;
            case kDimension1: v = r.page; break;
            case kIdentifier: v = r.facet.empty() ? 0 : identifiers.at(r.facet); break;
            case kElement: v = r.element; break;
            case kPart: v = r.part; break;
            default: break;
            }
            appendLE16(key, v);
        }
        return key;
    };

    std::vector<std::pair<std::string, std::string>> renditionEntries;
    for (const auto& r : renditions_) {
        std::string tlvs;
        std::string payload;
        const bool rasterBitmap = r.pixelFormat == "ARGB" || r.pixelFormat == "GA8 " || r.pixelFormat == "RGBW";
        if (r.sliceSize) {
            appendLE32(tlvs, 1001);
            // Length of the five 32-bit values that follow, not counting the tag and the length
            // itself.
            appendLE32(tlvs, 20);
            appendLE32(tlvs, 1);
            appendLE32(tlvs, 0);
            appendLE32(tlvs, 0);
            appendLE32(tlvs, r.sliceSize->first);
            appendLE32(tlvs, r.sliceSize->second);
        }
        // A rendition has one kind of content, and the first match wins: an atlas link comes
        // before raw data, which comes before the layout cases. A link lives in the tagged
        // records, so its payload stays empty.
        if (r.linkedAtlasPage) {
            std::string link;
            appendCode(link, "INLK");
            appendLE32(link, 0);
            appendLE32(link, 0);
            appendLE32(link, 0);
            appendLE32(link, r.width);
            appendLE32(link, r.height);
            appendLE16(link, 12);
            std::string key;
            const std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs = {
                {1, 9}, {2, 181}, {8, *r.linkedAtlasPage}, {12, r.scale}, {15, r.idiom}};
            for (const auto& [id, v] : pairs) {
                // Zero values are left out of the link key. Page 0, scale 2 and idiom 1 leave four
                // pairs, which with the four closing zero bytes make a key of 20 bytes.
                if (v == 0) continue;
                appendLE16(key, id);
                appendLE16(key, v);
            }
            appendLE32(key, 0);
            appendLE32(link, std::uint32_t(key.size()));
            link += key;
            appendLE32(tlvs, 1010);
            appendLE32(tlvs, std::uint32_t(link.size()));
            tlvs += link;
        } else if (r.rawData) {
            appendCode(payload, "RAWD");
            appendLE32(payload, 0);
            appendLE32(payload, std::uint32_t(r.rawData->size()));
            payload += *r.rawData;
        } else if (r.layout == 1010) {
            appendCode(payload, "MSIS");
            appendLE32(payload, 1);
            // The table is a flat list of triples, so six values count as two entries. Its length
            // should be a multiple of three.
            appendLE32(payload, std::uint32_t(r.sizeTable.size() / 3));
            for (const auto v : r.sizeTable) appendLE32(payload, v);
        } else if (r.layout == 1009) {
            appendCode(payload, "COLR");
            appendLE32(payload, 1);
            appendLE32(payload, 1);
            appendLE32(payload, std::uint32_t(r.colorComponents.size()));
            for (const double d : r.colorComponents) {
                std::uint64_t bits = 0;
                // Copies the bit pattern of the double so it can be written low half first: 1.0
                // becomes six zero bytes, then F0 3F.
                std::memcpy(&bits, &d, sizeof bits);
                appendLE32(payload, std::uint32_t(bits));
                appendLE32(payload, std::uint32_t(bits >> 32));
            }
        } else if (rasterBitmap) {
            appendLE32(tlvs, 1007);
            appendLE32(tlvs, 4);
            appendLE32(tlvs, r.width * 4);
            // Only the bitmap header is written, with a data length of 0; the rendition describes
            // an image but holds no pixels.
            appendCode(payload, "CELM");
            appendLE32(payload, r.opaque ? 2 : 0);
            appendLE32(payload, r.compression);
            appendLE32(payload, 0);
        }

        std::string csi;
        appendCode(csi, "CTSI");
        appendLE32(csi, 1);
        appendLE32(csi, r.flags);
        appendLE32(csi, r.width);
        appendLE32(csi, r.height);
        // The scale is stored in hundredths, so 2 becomes 200. Colors and size tables have no
        // scale and get 0.
        appendLE32(csi, r.layout == 1009 || r.layout == 1010 ? 0 : std::uint32_t(r.scale) * 100);
        appendCode(csi, r.pixelFormat);
        appendLE32(csi, 1);
        appendLE32(csi, 0);
        appendLE16(csi, r.layout);
        appendLE16(csi, 0);
        appendPadded(csi, r.renditionName, 128);
        // Both lengths stand in the fixed 184-byte header, so the records and the payload are
        // built first and appended after it in this order.
        appendLE32(csi, std::uint32_t(tlvs.size()));
        appendLE32(csi, 1);
        appendLE32(csi, 0);
        appendLE32(csi, std::uint32_t(payload.size()));
        csi += tlvs;
        csi += payload;
        renditionEntries.emplace_back(keyOf(r), csi);
    }

    const std::uint32_t renditionKeySize = std::uint32_t(keyFormat_.size() * 2);
    variables.emplace_back("RENDITIONS", store.tree("RENDITIONS", renditionEntries, leafCapacity_, renditionKeySize));
    // Facet names vary in length, so the tree gets 0xFFFFFFFF where RENDITIONS gives its fixed key
    // size, 20 bytes for the default ten attributes.
    variables.emplace_back("FACETKEYS", store.tree("FACETKEYS", facetEntries, leafCapacity_, 0xFFFFFFFF));
    if (!appearances_.empty()) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [name, id] : appearances_) {
            std::string value;
            appendLE16(value, id);
            entries.emplace_back(name, value);
        }
        variables.emplace_back("APPEARANCEKEYS", store.tree("APPEARANCEKEYS", entries, leafCapacity_, 0xFFFFFFFF));
    }

    return store.layout(variables);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open is caught here too, as the stream stays in its failed state through the write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Overwrites four bytes in place and never grows the string; an offset too near the end throws
// std::out_of_range. Suits container fields such as table addresses, while putLE32 suits the
// catalog records.
void putBE32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = char(value >> (24 - 8 * i));
}

void putLE32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = char(value >> (8 * i));
}

std::uint32_t getBE32(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    // The cast to an unsigned byte matters: where char is signed, 0x80 would otherwise widen to
    // 0xFFFFFF80 and overwrite the bytes already read.
    for (int i = 0; i < 4; ++i) v = (v << 8) | std::uint8_t(bytes.at(offset + i));
    return v;
}

}  // namespace quorvane::testing
