#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/xml/senha_memoria.h"

namespace tavil::fiscal {
class TFscCEP;
}

// The postal-code search dialog's work without widgets: its settings file (service, access key, proxy),
// the search through the postal-code component (always ViaCEP) with the log the dialog shows, and the
// result rows as its grid lays them out.
namespace tavil::backoffice {

// "config.ini": [GERAL] Modelo, ChaveAcesso; [PROXY] Host, Porta, Usuario, Senha. The access key and the
// proxy password are stored in the protected form of the stored secrets (docs/secrets.md); a value an
// earlier version kept in the reversible scramble, or in clear, is read once and written back protected.
// The file is written readable by its owner only; a save that cannot protect the secrets (no key file on a
// station of an installation that has one) writes nothing and returns false.
struct TConfigPesquisaCEP
{
    int modelo = 0;
    platform::SenhaEmMemoria chaveAcesso;
    QString host;
    QString porta;
    QString usuario;
    platform::SenhaEmMemoria senha;
};

// The file in the user's settings folder.
QString ArquivoConfigPesquisaCEP();
TConfigPesquisaCEP LeConfigPesquisaCEP(const QString &arquivo);
bool GravaConfigPesquisaCEP(const QString &arquivo, const TConfigPesquisaCEP &config);

// The names of the component's services, in their order (16 entries; wsCorreios is 8, wsViaCep 10).
const QStringList &ServicosCEP();

// One row of the result grid: street type (up to and including the street's first blank), street (the
// rest, at most 99 characters), the complement as given, district, municipality, state, IBGE code.
struct TLinhaCEP
{
    QString tipo;
    QString logradouro;
    QString numero;
    QString bairro;
    QString municipio;
    QString uf;
    QString ibge;
};

struct TResultadoPesquisaCEP
{
    std::vector<TLinhaCEP> linhas; // empty: nothing found (the grid keeps its rows)
    QStringList log;               // the lines the log shows
    bool logNovo = false;          // the request began a new log; otherwise the lines are appended to it
};

// Configures the component as the dialog does (ViaCEP, proxy, key, IBGE search) and searches; a service
// error is appended to the log as its message.
TResultadoPesquisaCEP PesquisaCEP(fiscal::TFscCEP &componente, const TConfigPesquisaCEP &config,
                                  const QString &cep);

} // namespace tavil::backoffice
