#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/registrations/registry_lookups/registry_lookup.h"

namespace tavil::platform::db {
class Connection;
}

// The registry look-up dialog's work without widgets: its sources, the NF-e settings it reads, the checks
// before a run, the run over the checked sources in their fixed order, and the answer as the dialog shows
// it (postal code with its hyphen, municipality resolved against TB_CIDADE_SIS).
namespace tavil::backoffice {

// The items of the source list: their first character is the source's code.
const QString &FonteSefaz();
const QString &FonteBrasilApi();
// The name of an item: the text between its fifth character and "->".
QString NomeFonte(const QString &item);

// The states of the state chooser by name (UF, name); empty on a database without the state table.
std::vector<std::pair<QString, QString>> EstadosConsulta(platform::db::Connection &conexao);

// The settings of the state-authority source from the shared parameters (NFE-CERT-REPOSITORIO,
// NFE-CONF_AVANCADA, NFE-NUMSERIE and, with a certificate, the store's state, the certificate file and its
// restored password, the back ends). A back-end value that is not an integer raises EConvertError.
TConfig LeConfiguracaoConsulta(platform::db::Connection &conexao);
bool PossuiCertificado(const TConfig &config);

// The checks of "Consultar": nothing when the run may go; otherwise the message and the control to focus.
struct TFalhaConsulta
{
    QString mensagem;
    QString foco;
};
std::optional<TFalhaConsulta> ValidaConsulta(const QString &documento, const QStringList &fontesMarcadas,
                                             const QString &ufDocumento);

using TFabricaConsulta = std::function<std::shared_ptr<IConsultaCadastro>(const TConfig &)>;

struct TExecucaoConsulta
{
    QString cnpjCpf; // digits
    QStringList fontesMarcadas;
    QString ufDocumento; // chosen state; empty: the store's
    TConfig config;
    TFabricaConsulta fabrica; // empty: TFactoryConsultaCadastro
    // The dialog's messages (information) and its wait popup (an empty text closes it).
    std::function<void(const QString &)> mensagem;
    std::function<void(const QString &)> aguarde;
};

struct TResultadoConsulta
{
    bool aplicar = false;                        // "Aplicar" enabled: the run ended with an answer
    bool exibir = false;                         // an answer is shown
    TDadosConsulta dados;                        // the run's record (the answer when exibir)
    std::shared_ptr<IConsultaCadastro> consulta; // the last source used
};

TResultadoConsulta ExecutaConsultas(const TExecucaoConsulta &execucao);

// The answer as shown: postal code "99999-999", and with a municipality code the municipality resolved:
// a row of TB_CIDADE_SIS with that key gives its state and name; otherwise the code becomes the key of the
// first row of the answer's state whose name contains the answer's municipality (empty when none).
TDadosConsulta DadosExibidos(platform::db::Connection &conexao, const TDadosConsulta &dados);

} // namespace tavil::backoffice
