#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "backoffice/registrations/customers/customer_record.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The checks of the customer's save, in their order, without widgets: a refusal names its message, the
// page to bring forward and the control to focus; a question whose answer stops the save goes through
// TInteracaoCliente. Nothing is written. Beside them the document's leave check, the state-registration
// check and the contributor indicator.
namespace tavil::backoffice {

// The pages of the customer form a refusal brings forward.
enum class PaginaCliente { Nenhuma, Cadastro, DadosAdicionais, Referencias, EnderecosAdicionais };

// A refusal. An empty message is a stop after a question (or after a message already shown).
struct FalhaCliente
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    PaginaCliente pagina = PaginaCliente::Nenhuma;
    QString foco; // object name of the control to focus; empty for none

    bool operator==(const FalhaCliente &) const = default;
};

// How the checks talk to the user.
class TInteracaoCliente
{
public:
    virtual ~TInteracaoCliente() = default;
    // A Yes/No question: true for Yes. `naoPadrao` makes No the default button.
    virtual bool pergunta(const QString &texto, const QString &titulo, bool naoPadrao) = 0;
    // The supervisor's password (supervisor mode, the logged-in user stays): true when accepted.
    virtual bool senhaSupervisor() = 0;
    // A notice that does not stop the save.
    virtual void informa(const QString &texto, platform::MessageKind tipo) = 0;
    // Opens an address in the browser.
    virtual void abreEndereco(const QString &endereco) = 0;
};

struct TContextoChecagemCliente
{
    platform::db::Connection *conexao = nullptr; // null: ConexaoPrincipal
    TInteracaoCliente *interacao = nullptr;
    QDate dataServidor;             // today on the database server
    bool usuarioSupervisor = false; // the logged-in employee is an active supervisor
    QString solicitarSenhaCredito;  // the parameter SOLICITAR_SENHA_CRED_ADIANTADO
    // Whether the customer has records (ClienteTemLancamentos without its list); empty: that routine.
    std::function<bool(int)> temLancamentos;
    // The price table and cash-back programme chosen in the lists: their STATUS and DESCR_ORIG.
    QString statusTabelaPreco = QStringLiteral("A");
    QString descricaoTabelaPreco;
    QString statusCashback = QStringLiteral("A");
    QString descricaoCashback;
    QString rotuloCashback = QStringLiteral("Cashback:");
    QString rotuloMunicipio = QStringLiteral("Município:");
    QString enderecoSintegra; // the national registry's page offered for a wrong-length IE
};

// The context as the program runs it: the server's date, whether the logged-in employee is a supervisor,
// the parameter and the registry's page; the lists' choices are left to the caller.
TContextoChecagemCliente ContextoChecagemDoSistema(platform::db::Connection &conexao,
                                                   TInteracaoCliente *interacao);

// The contributor indicator written to IND_IE_DEST: the radio chosen, else from the IE ("ISEN" in it "2",
// another text "1", empty "9").
QString IndicadorIEDestinatario(const QString &radio, const QString &inscricao);

// The state-registration check (`ValidaInscricaoEstadual` of the form): true unless the state is not
// "EX", the IE is filled and not "ISENTO" and the document is a CNPJ; then the IE must have the state's
// length (a question offers the registry's page) and its check digits.
bool ValidaInscricaoEstadualCliente(const TCadastroCliente &cliente,
                                    const TContextoChecagemCliente &contexto);
// The same check for any registration (the supplier's too): the state shown, the IE typed and the digits
// of the document; questions and messages through the context's interaction.
bool ValidaInscricaoEstadualCadastro(const QString &uf, const QString &inscricao, const QString &digitos,
                                     const TContextoChecagemCliente &contexto);

// A SUFRAMA registration (".", "/" and "-" ignored): nine digits whose last is the modulo-11 digit of the
// first eight (weights 9 to 2).
bool ValidaInscricaoSuframa(const QString &inscricao);

// The warning for an e-mail that is filled and not an address (the NF-e e-mail names its field); empty
// when it is fine.
QString AvisoEmailCliente(const QString &email, bool nfe);
// The spouse's CPF is empty or a valid CPF.
bool CpfConjugeAceito(const QString &cpf);

// The salesman changed: ID_FUNCIONARIO differs from a loaded value that was not null.
bool VendedorAlterado(const TCadastroCliente &cliente);

// The leave check of the CNPJ/CPF field.
struct TChecagemDocumento
{
    bool valido = true; // false: "CNPJ/CPF incorreto." was shown and the text stays
    QString texto;      // the field's text afterwards
    QString aviso;      // the duplicate warning shown, if any
    QString foco;       // control to focus after a duplicate warning
};
// `duplicidade` is the parameter DUPLIC_CNPJ_CPF (trimmed "S" looks for another customer with the
// document); `rgVisivel`/`ieVisivel` say which edit may take the focus after a warning.
TChecagemDocumento ChecaDocumentoCliente(platform::db::Connection &conexao, const QString &texto,
                                         int idCliente, const QString &duplicidade, bool rgVisivel = true,
                                         bool ieVisivel = true);

// Runs every check of the save; nothing when it may go on. The record may be corrected on the way (a
// refused name change takes the loaded name back, the contributor indicator is derived into IND_IE_DEST).
std::optional<FalhaCliente> ValidaCadastroCliente(TCadastroCliente &cliente,
                                                  const TContextoChecagemCliente &contexto);

} // namespace tavil::backoffice
