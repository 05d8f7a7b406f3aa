// The configuration readers over a downloaded document: the text asset when
// FUZZ_XML_TEXT is 1, the configuration asset otherwise. The tables read are
// written back as XML and copied, as a reload and the editors do.
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>

#include "config/GameConfigInfo.h"
#include "config/InfoLoader.h"
#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "config/TextInfo.h"
#include "fuzz/FuzzSupport.h"

using namespace Varnik::Infos;

namespace {

// Writes every record of a table under one element, then copies the table.
template <class T, class Manager, class Write>
void WriteTable(const Manager& manager, Write write) {
    pugi::xml_document document;
    pugi::xml_node table = document.append_child("data");
    for (const auto& record : manager.ToArray()) {
        Varnik::Fuzz::Refused([&] { write(table.append_child("item"), record); });
        Varnik::Fuzz::Refused([&] { (void)XmlRecordCodec<T>::Clone(record); });
    }
    std::ostringstream out;
    document.save(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    auto xml = Varnik::Fuzz::AsText(data, size);
#if FUZZ_XML_TEXT
    if (Varnik::Fuzz::Refused([&] { InfoLoader::ReadTextXml(xml); })) return 0;
    WriteTable<TextInfo>(TextInfoManager::NpcName(), &TextInfo::XmlWriteTextInfo);
#else
    // A refused document may have replaced some tables before failing: those
    // are written back too.
    Varnik::Fuzz::Refused([&] { InfoLoader::ReadDataXml(xml); });
    WriteTable<GameConfigInfo>(GameConfigInfoManager::Global(), &GameConfigInfo::XmlWriteGameConfigInfo);
    WriteTable<LevelInfo>(LevelInfoManager::Global(), &LevelInfo::XmlWriteLevelInfo);
    WriteTable<PieceInfo>(PieceInfoManager::Global(), &PieceInfo::XmlWritePieceInfo);
    WriteTable<PieceGroup>(PieceGroupManager::Global(), &PieceGroup::XmlWritePieceGroup);
#endif
    return 0;
}
