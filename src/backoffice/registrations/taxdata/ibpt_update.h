#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The IBPT tax-burden rates brought up to date from the maker's rates service, without widgets: the NCM
// codes the products use go in batches of 100, and once every batch has been answered the rates replace
// the table and its version parameters in ONE transaction, so the documents never read a half-filled
// table. A service error or a bad answer leaves the old table whole.
namespace tavil::backoffice {

// Section [IBPT] of tavil.ini (shipped values in config/padrao.ini).
struct TConfigIBPT
{
    QString endereco;
    QString token; // plain, in memory only; never written to a file or a log
    QString caBundle;
    bool diagnostico = false; // MODO_DIAGNOSTICO of [CONFIG]: requests and answers kept in `pastaDiagnostico`
};
TConfigIBPT LeConfigIBPT();
// The configuration used (LeConfigIBPT() until one is set; tests point it at a stand-in).
std::optional<TConfigIBPT> setConfigIBPT(std::optional<TConfigIBPT> config);

// The rate rounded to two decimals.
platform::Currency ArredondaAliquotaIBPT(platform::Currency valor);

class TAtualizaIBPT
{
public:
    explicit TAtualizaIBPT(platform::db::Connection &conexao);

    // VERSAO_ALIQUOTAS_IBPT_VIGENTE (shared row).
    QString versaoAtual() const;
    // The whole run with its messages; true when the table was replaced (or nothing had to be asked).
    bool Atualizar(qint16 idFuncionario, const QString &build);

    // The folder of the diagnostic files (empty: the program's folder).
    QString pastaDiagnostico;
    int lotesEnviados = 0;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
