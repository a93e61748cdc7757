#pragma once
// The lobby window as the table's switch reaches it: built on its first use.
namespace kv {

class F9;

class LobbyWindowSource {
public:
    virtual ~LobbyWindowSource() = default;
    virtual F9* window() = 0;
};

}  // namespace kv
