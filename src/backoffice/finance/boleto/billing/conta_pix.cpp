/*
 * Checks a PIX account row, registers it at the service and stores it in TB_PIX_BANCO. One
 * TContaPix travels through the steps: VerificaContaPix only reads it, RegistraContaPix overwrites
 * parts of it with the service's answer, and GravaContaPix writes the result, so registration has
 * to come before storing for the service's id to reach the table. The client secret is plain text
 * in the struct and is converted only at the database boundary, on writing and on reading.
 */
#include "backoffice/finance/boleto/billing/conta_pix.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// `campo` is a key for the input field to focus, such as "chave", and not a column name.
TVerificacaoContaPix Falha(const QString &mensagem, const char *campo)
{
    return {false, mensagem, QString::fromLatin1(campo)};
}

// Only the emptiness test trims: a value of blanks alone becomes null, while one with text is
// stored with its surrounding blanks.
void Texto(Query &q, const QString &nome, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        q.param(nome).setNull();
    else
        q.param(nome).setString(valor);
}

// Counterpart of Texto for reading: the null it wrote comes back as an empty string, and other
// values come back trimmed.
QString Campo(Query &q, const char *nome)
{
    const auto &f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

TVerificacaoContaPix VerificaContaPix(const TContaPix &c)
{
    // The digits serve the checks only; the struct keeps the document as typed, and that form is
    // what gets sent and stored.
    const QString documento = shared::ApenasNumeros(c.cnpjCpf);
    if (c.idConta <= 0)
        return Falha(QStringLiteral("Selecione uma conta para prosseguir."), "conta");
    // Bank 0 is a valid choice here, the static PIX; only the initial -1 is refused.
    if (c.idBancoPix < 0)
        return Falha(QStringLiteral("Selecione o banco para prosseguir."), "banco");
    if (c.chavePix.trimmed().isEmpty())
        return Falha(QStringLiteral("Informe a Chave PIX para prosseguir."), "chave");
    if (documento.isEmpty())
        return Falha(QStringLiteral("Informe o CNPJ/CPF para prosseguir."), "cnpjCpf");
    if (!shared::ValidaCnpjCpf(documento))
        return Falha(QStringLiteral("CPNJ/CPF inválido"), "cnpjCpf");
    if (c.idCidade <= 0)
        return Falha(QStringLiteral("Informe a cidade para prosseguir."), "cidade");
    if (c.nome.trimmed().isEmpty())
        return Falha(QStringLiteral("Informe o nome para prosseguir."), "nome");
    if (c.tipo.trimmed().isEmpty())
        return Falha(QStringLiteral("Informe o tipo de Chave PIX para validação."), "tipo");
    // The kind decides how the key is checked, by exact comparison with these literals. A kind
    // other than the three tested from here on passes with any key that is not blank.
    if (c.tipo == QLatin1String("E-MAIL") && !shared::ValidaEmail(c.chavePix.trimmed()))
        return Falha(QStringLiteral("E-mail inválido"), "chave");
    if (c.tipo == QLatin1String("TELEFONE") && !c.chavePix.trimmed().startsWith(QLatin1String("+55")))
        return Falha(QStringLiteral("Chave PIX telefone deve iniciar com +55 e DDD."), "chave");
    if (c.tipo == QLatin1String("CNPJ/CPF") && !shared::ValidaCnpjCpf(shared::ApenasNumeros(c.chavePix)))
        return Falha(QStringLiteral("CPNJ/CPF informado para a chave PIX inválido."), "chave");
    // Static PIX (bank 0) needs no service credentials and skips this block. For the other banks
    // the certificate and its password are required each time, and LeContasPix leaves both empty,
    // so a row read from the table must have them filled in again before it passes.
    if (c.idBancoPix > 0) {
        if (c.clientId.trimmed().isEmpty())
            return Falha(QStringLiteral("Informe o Client ID para prosseguir."), "clientId");
        if (c.clientSecret.trimmed().isEmpty())
            return Falha(
                QStringLiteral("Informe o Client Secret para prosseguir.\r\rAtenção: Caso não possua Client "
                               "Secret (Secret ID) informe os dados do Client ID no campo Client Secret."),
                "clientSecret");
        if (c.certificado.trimmed().isEmpty())
            return Falha(QStringLiteral("Informe o certificado para prosseguir."), "certificado");
        // A folder fails this test as well as a missing path, and a relative path is resolved
        // against the program's current directory.
        if (!QFileInfo(c.certificado.trimmed()).isFile())
            return Falha(QStringLiteral("Não encontramos um certificado neste caminho indicado."),
                         "certificado");
        if (c.senhaCertificado.isEmpty())
            return Falha(QStringLiteral("Informe a senha do certificado para prosseguir."),
                         "senhaCertificado");
    }
    // A default result has ok = true, so getting here means that no check failed.
    return {};
}

bool AvisoPixEstatico(const TContaPix &c)
{
    return c.usaNfce == QLatin1String("S") && c.idBancoPix == 0;
}

bool BancoSemQrCodeVenda(int idBanco, const QString &lista)
{
    // With the list "1, 33,x", bank 33 is found because each item is trimmed before conversion,
    // and "x" is passed over. An empty list has no items and answers false.
    for (const QString &item : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // A failed conversion yields 0, so without `ok` a text item would match idBanco 0. The
        // comparison stands first because toInt must run before `ok` is read.
        if (item.trimmed().toInt(&ok) == idBanco && ok)
            return true;
    }
    return false;
}

QString ListaBancosSemQrCodeVenda()
{
    // The raw comma-separated text is returned unparsed, in the form that BancoSemQrCodeVenda
    // takes as `lista`.
    return shared::LeEnderecoInstalacao(QStringLiteral("PIX"), QStringLiteral("BANCOS_SEM_QRCODE_VENDA"));
}

// Nothing is written to the database here: after true the caller still has to store `c` with
// GravaContaPix. `c` is changed only once an answer with at least one item has been read; every
// earlier return leaves it as typed.
bool RegistraContaPix(const shared::ConfiguracaoPix &configuracao, TContaPix &c, const QString &nomeCidade)
{
    shared::TcadastroBancoPIX cadastro;
    // For a CNPJ/CPF key, "12.345.678/0001-95" is sent as "12345678000195"; e-mail, telephone and
    // other keys go out exactly as typed.
    const QString chave =
        c.tipo == QLatin1String("CNPJ/CPF") ? shared::ApenasNumeros(c.chavePix) : c.chavePix;
    const QString resposta = cadastro.post_bancos(
        configuracao, c.cnpjCpf, nomeCidade, c.nome, QString::number(c.idBancoPix), c.descBancoPix, chave,
        c.clientId, c.clientSecret, c.certificado, c.idBankAccount, c.senhaCertificado);
    if (resposta.trimmed().isEmpty())
        return true;
    // The word is searched in the raw text before any parsing. If that text is not a JSON object,
    // the parse gives an empty object and the user sees the fixed sentence without a reason.
    if (resposta.contains(QLatin1String("status"))) {
        const QJsonObject o = QJsonDocument::fromJson(resposta.toUtf8()).object();
        shared::MostraMensagem(QStringLiteral("Não foi possível associar esta conta \r") +
                                   o.value(QStringLiteral("message")).toString(),
                               platform::MessageKind::Information);
        return false;
    }
    // An answer that LeJson does not accept, or one without items, is handled like an empty one:
    // the row stays as typed and the result is true.
    if (!cadastro.LeJson(resposta) || cadastro.Items.empty())
        return true;
    const shared::TcadastroBancoPIXItens &r = cadastro.Items.front();
    // Bank, description and key are replaced by what the service returned, and only the first item
    // counts. The credentials and the account id are replaced only when the answer carries them,
    // so an answer that omits them does not wipe what was typed.
    c.idBancoPix = int(r.idBank);
    // The description can arrive with "=E1" in place of "á"; only this one sequence is converted.
    c.descBancoPix = QString(r.description).replace(QStringLiteral("=E1"), QStringLiteral("á"));
    c.chavePix = r.pixKey;
    if (!r.apiPixClientId.isEmpty())
        c.clientId = r.apiPixClientId;
    if (!r.apiPixClientSecret.isEmpty())
        c.clientSecret = r.apiPixClientSecret;
    if (r.idBankAccount != 0)
        c.idBankAccount = QString::number(r.idBankAccount);
    // The account counts as integrated when the answer names a client; an idClient of 0 sets "N"
    // even if the row held "S" before.
    c.integrado = r.idClient != 0 ? QStringLiteral("S") : QStringLiteral("N");
    return true;
}

void GravaContaPix(platform::db::Connection &conexao, const TContaPix &c)
{
    const QString colunas = QStringLiteral("(ID_BANK_ACCOUNT, ID_BANCO_PIX, DESC_BANCO_PIX, CHAVE_PIX, "
                                           "CLIENT_ID, CLIENT_SECRET, INTEGRADO, ID_CONTA, "
                                           "NOME, ID_CIDADE, CNPJ_CPF, TIPO, USA_NFCE) values (:BANK, "
                                           ":BANCO, :DESCR, :CHAVE, :CID, :SEG, :INTEG, "
                                           ":CONTA, :NOME, :CIDADE, :DOC, :TIPO, :NFCE)");
    // The service's id decides the statement. In Firebird, MATCHING treats two nulls as equal, so
    // using it for a row without an id would overwrite another row that has none; such rows
    // therefore take the plain insert.
    const bool temId = !c.idBankAccount.trimmed().isEmpty();
    Query q(conexao, (temId ? QStringLiteral("update or insert into TB_PIX_BANCO ")
                            : QStringLiteral("insert into TB_PIX_BANCO ")) +
                         colunas + (temId ? QStringLiteral(" matching (ID_BANK_ACCOUNT)") : QString()));
    Texto(q, QStringLiteral("BANK"), c.idBankAccount.trimmed());
    // A negative bank is written as 0, the static PIX. VerificaContaPix refuses -1, so this
    // matters only for a row stored without that check.
    q.param(QStringLiteral("BANCO")).setInteger(std::max(0, c.idBancoPix));
    Texto(q, QStringLiteral("DESCR"), c.descBancoPix);
    Texto(q, QStringLiteral("CHAVE"), c.chavePix);
    Texto(q, QStringLiteral("CID"), c.clientId);
    // The secret is protected just before binding and `c` keeps the plain value. LeContasPix
    // reverses it with LeSegredo, so the two calls must stay a pair.
    Texto(q, QStringLiteral("SEG"), shared::ProtegeSegredo(c.clientSecret));
    Texto(q, QStringLiteral("INTEG"), c.integrado);
    // An id of 0 means that none was chosen and is stored as null, here and for the city below.
    if (c.idConta > 0)
        q.param(QStringLiteral("CONTA")).setInteger(c.idConta);
    else
        q.param(QStringLiteral("CONTA")).setNull();
    Texto(q, QStringLiteral("NOME"), c.nome);
    if (c.idCidade > 0)
        q.param(QStringLiteral("CIDADE")).setInteger(c.idCidade);
    else
        q.param(QStringLiteral("CIDADE")).setNull();
    Texto(q, QStringLiteral("DOC"), c.cnpjCpf);
    Texto(q, QStringLiteral("TIPO"), c.tipo);
    Texto(q, QStringLiteral("NFCE"), c.usaNfce);
    q.execute();
}

std::vector<TContaPix> LeContasPix(platform::db::Connection &conexao)
{
    std::vector<TContaPix> contas;
    Query q(conexao,
            QStringLiteral("select ID_BANK_ACCOUNT, ID_CONTA, ID_BANCO_PIX, DESC_BANCO_PIX, CHAVE_PIX, TIPO, "
                           "CLIENT_ID, CLIENT_SECRET, NOME, CNPJ_CPF, ID_CIDADE, INTEGRADO, USA_NFCE from "
                           "TB_PIX_BANCO order by ID_BANCO_PIX, DESC_BANCO_PIX"));
    for (q.open(); !q.eof(); q.next()) {
        // A new struct for each row keeps values from leaking between rows. The certificate path
        // and its password have no column and stay empty.
        TContaPix c;
        c.idBankAccount = Campo(q, "ID_BANK_ACCOUNT");
        c.idConta = q.field(QStringLiteral("ID_CONTA")).asInteger();
        c.idBancoPix = q.field(QStringLiteral("ID_BANCO_PIX")).asInteger();
        c.descBancoPix = Campo(q, "DESC_BANCO_PIX");
        c.chavePix = Campo(q, "CHAVE_PIX");
        c.tipo = Campo(q, "TIPO");
        c.clientId = Campo(q, "CLIENT_ID");
        c.clientSecret = shared::LeSegredo(Campo(q, "CLIENT_SECRET"));
        c.nome = Campo(q, "NOME");
        c.cnpjCpf = Campo(q, "CNPJ_CPF");
        c.idCidade = q.field(QStringLiteral("ID_CIDADE")).asInteger();
        c.integrado = Campo(q, "INTEGRADO");
        c.usaNfce = Campo(q, "USA_NFCE");
        contas.push_back(c);
    }
    return contas;
}

QString AlternaAtivacaoContaPix(platform::db::Connection &conexao, const TContaPix &c, bool emEdicao)
{
    // Both refusals come before any database access. The second is needed because the update finds
    // its row by the service's id, which an unregistered account does not have.
    if (emEdicao)
        return QStringLiteral("Impossível Ativar/Inativar registro em edição.");
    if (c.idBankAccount.trimmed().isEmpty())
        return QStringLiteral("Não é possível Ativar/Inativar conta não associada.");
    // The flip works on the stored value and not on c.integrado, so an outdated struct cannot set
    // the wrong state. Anything other than 'S', null included, becomes 'S'. `c` is not changed, so
    // the caller has to read the row again to see the new state.
    Query q(conexao,
            QStringLiteral("update TB_PIX_BANCO set INTEGRADO = case when INTEGRADO = 'S' then 'N' else 'S' "
                           "end where ID_BANK_ACCOUNT = :ID"));
    q.param(QStringLiteral("ID")).setString(c.idBankAccount.trimmed());
    q.execute();
    return QString();
}

} // namespace tavil::backoffice
