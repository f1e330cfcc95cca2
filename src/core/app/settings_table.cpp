/*
 * Reads settings from the store by keys checked at compile time. A missing value falls back to the
 * table's default text, or to a default the caller passes for keys whose table default is empty.
 */
#include "core/app/settings_table.h"

namespace pelto::core {

bool SwitchDefault(SwitchKey key) { return IsYes(key.entry().defaultText); }

// The table text is parsed as decimal, and 0 is used if it does not parse. For example,
// SideWidth's "200" gives 200.
int NumberDefault(NumberKey key) { return ParseDecimal(key.entry().defaultText).value_or(0); }

std::string ReadSetting(SettingsStore& store, TableKey key) {
  return store.ReadSetting(key.name(), key.entry().defaultText);
}

std::string ReadSetting(SettingsStore& store, MachineKey key, std::string_view machineDefault) {
  return store.ReadSetting(key.name(), machineDefault);
}

bool ReadSwitch(SettingsStore& store, SwitchKey key) {
  return IsYes(store.ReadSetting(key.name(), key.entry().defaultText));
}

int ReadNumber(SettingsStore& store, NumberKey key) {
  return store.ReadIntSetting(key.name(), NumberDefault(key));
}

int ReadNumber(SettingsStore& store, MachineKey key, int machineDefault) {
  return store.ReadIntSetting(key.name(), machineDefault);
}

int ReadNumberIfStored(SettingsStore& store, MachineKey key) {
  // The existence check comes first, so the store is read only for a key that is present; an
  // absent key gives 0.
  return store.settingExists(key.name()) ? store.ReadIntSetting(key.name(), 0) : 0;
}

}  // namespace pelto::core
