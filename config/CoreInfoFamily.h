#pragma once
// Registers the reader of every configuration record type, under the record
// type's name, with the object formatter, so that an element whose attribute
// "type" names a record type reads as that record; then the reader and cloner
// of each level win condition with LevelWinConditionFormatter, without which a
// level reads no win condition. Called once at start-up, before any
// configuration is read; calling it again replaces each entry.

namespace Varnik::Infos {

class CoreInfoFamily {
public:
    CoreInfoFamily() = delete;
    static void Initialize();
};

}  // namespace Varnik::Infos
