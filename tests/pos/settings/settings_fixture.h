#pragma once

// The settings tests' surroundings: the station tests' local folder and company, and a clean start.

#include "../station/station_fixture.h"

#include "platform/db/query.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_files.h"

namespace configuracoes_teste {

using namespace estacao_teste;

inline QString coluna(const QString &sql)
{
    tavil::platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// No station files, no parameters, the company of `uf` loaded. The SAT server the station files named is
// gone with them, from the state the program holds too.
inline void instalacaoNova(const QString &uf = QStringLiteral("SC"),
                           const QString &cnpj = QStringLiteral("11.222.333/0001-81"))
{
    PastaLocalTeste::pasta();
    PastaLocalTeste::limpa();
    tavil::pos::TCFeDados::sSatServidorIP.clear();
    tavil::pos::TCFeDados::sSatServidorPorta.clear();
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PARAMETRO"), QStringLiteral("TB_EMITENTE")});
    empresaTeste(uf, cnpj);
    tavil::pos::TEmitente::Carregar(&conexao());
}

} // namespace configuracoes_teste
