#pragma once

// The point-of-sale server program that shares its SAT device, as a stand-in on 127.0.0.1 (plain HTTP):
// it answers the REST framing of that program, and issues and cancels through TSat over the stand-in SAT
// library on a connection of its own.

#include <atomic>
#include <memory>

#include <QString>

#include "standins/https_standin.h"

namespace tavil::pos::sat::testes {

class ServidorSatStandin
{
public:
    enum class Modo { Normal, Lixo, Enorme };
    ServidorSatStandin();
    int porta() const { return m_http.port(); }
    bool ativo() const { return m_http.isRunning(); }
    std::atomic<int> versao{201900};
    std::atomic<Modo> modo{Modo::Normal};
    test::HttpsStandIn &http() { return m_http; }

private:
    test::HttpsStandIn m_http{test::HttpsStandIn::Protocolo::Http};
};

} // namespace tavil::pos::sat::testes
