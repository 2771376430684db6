#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The Itaú PIX connection's settings without widgets: the one row of TB_CONFIG_CONEXAOITAU, the store's
// registration with the service (through the shared client TAPI), the save that also switches on the
// instalment plan and the point-of-sale payment form, and the delete. The secret key is stored protected
// (shared/routines/text/stored_secret.h) and never logged.
namespace tavil::backoffice {

// The description of the instalment plan and of the point-of-sale payment form (they differ by a blank).
inline const QString kPlanoConexaoItau = QStringLiteral("Conexão Itaú(PIX)");
inline const QString kFormaConexaoItau = QStringLiteral("Conexão Itaú (PIX)");

struct TConfigConexaoItau
{
    QString usuario;  // access key
    QString senha;    // secret key, as typed
    QString clientId; // client id
    QString cpfCnpj, fantasia, cep, logradouro, numero, complemento, bairro, uf, municipio, email, telefone,
        emailAcesso;
};

// The stored row (ID 1), or nullopt when the store has none.
std::optional<TConfigConexaoItau> LeConfigConexaoItau(platform::db::Connection &conexao);
// The registration fields from the store's company record (the phone as area code, a blank and the number).
TConfigConexaoItau DadosEmitenteConexaoItau(platform::db::Connection &conexao);
// The municipalities of the state, by name, each once.
QStringList NomesMunicipiosDaUF(platform::db::Connection &conexao, const QString &uf);

// The check of "OK": all three credentials filled.
bool CredenciaisPreenchidas(const TConfigConexaoItau &c);
// Plan, configuration row and payment-form activation in one transaction; false (nothing written) on failure.
bool GravaConfigConexaoItau(platform::db::Connection &conexao, const TConfigConexaoItau &c,
                            QString *erro = nullptr);
// Deletes the row and sets the payment form inactive in one transaction.
bool ExcluiConfigConexaoItau(platform::db::Connection &conexao, QString *erro = nullptr);

// "Enviar": the first required field missing (message and field name: "cpfCnpj", "fantasia", "email",
// "emailAcesso"), or nullopt.
struct TFalhaConexaoItau
{
    QString mensagem;
    QString campo;
};
std::optional<TFalhaConexaoItau> ValidaEnvioRegistro(const TConfigConexaoItau &c);

// Leaving "CEP" and "UF": the message to show (empty: none) and the state the CEP selects.
struct TRegraCep
{
    QString mensagem;
    QString uf; // the CEP's state; empty when unknown
};
TRegraCep SaiCep(const QString &cep);
QString SaiUf(const QString &cep, const QString &uf);

// The partner values of the registration (installation settings [CONEXAO_ITAU]); in the diagnostic mode the
// test environment's address, key and product, and no user role.
struct TParceiroItau
{
    QString endereco;
    QString chaveAcesso;
    QString idProdutoPdv;
    QString idPapelUsuario; // empty: not sent
};
TParceiroItau LeParceiroItau();

// The registration request's body.
QByteArray CorpoRegistroItau(const TConfigConexaoItau &c, const QString &idPapelUsuario);

// Registers the store: authorisation at "/pdvsysauth", then "/registration/pub" with its token. The new
// credentials, or nullopt (the failure was shown by the client). Writes nothing.
struct TCredenciaisItau
{
    QString usuario, senha, clientId;
};
std::optional<TCredenciaisItau> RegistraConexaoItau(const TConfigConexaoItau &c,
                                                    const TParceiroItau &parceiro);

} // namespace tavil::backoffice
