/*
 * Selects the receivables that make up a payment booklet, formats their labels and obtains a PIX
 * code for each. The selection functions share one column list and one reader; the two family
 * searches first read the chosen receivable's document and customer, then derive a prefix from it.
 * The coupons they return can then go to CarregaQRCodePIX, which changes them in place. That step
 * works one coupon at a time, each with its own transaction, so codes already stored survive a
 * failure on a later coupon.
 */
#include "backoffice/finance/boleto/billing/carne.h"

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Each search appends its own where clause, so the text must end in a blank, and the columns that
// Le reads by name must stay in the list.
const QString kColunas = QStringLiteral(
    "select V.ID_CTAREC, V.DOCUMENTO, V.ID_CLIENTE, V.NOME, V.CPF, V.CNPJ, V.VLR_CTAREC, V.VLR_RECEBIDO, "
    "V.DT_EMISSAO, V.DT_VENCTO, V.DT_BAIXA, R.ID_CONTA, R.QRCODE, R.TXID_QRCODE_PIX from V_CONTAS_RECEBER V "
    "join TB_CONTA_RECEBER R on R.ID_CTAREC = V.ID_CTAREC ");

// The text is returned untrimmed, unlike a null, which becomes empty; code that depends on the
// last character or on blankness trims it itself.
QString Texto(Query &q, const char *nome)
{
    const auto &f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString();
}

// A null date becomes an invalid QDate. FamiliaPendente relies on this: a valid `baixa` means the
// receivable was received.
QDate Data(Query &q, const char *nome)
{
    const auto &f = q.field(QString::fromLatin1(nome));
    return f.isNull() ? QDate() : f.asDate();
}

// Opens the query itself, so the caller must have set every parameter and must not open it. The
// coupon's qrCodePix stays empty here; CarregaQRCodePIX fills it from a fresh read.
std::vector<TCupomCarne> Le(Query &q)
{
    std::vector<TCupomCarne> cupons;
    for (q.open(); !q.eof(); q.next()) {
        TCupomCarne c;
        c.idCtaRec = q.field(QStringLiteral("ID_CTAREC")).asInteger();
        c.documento = Texto(q, "DOCUMENTO");
        c.idCliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
        c.nome = Texto(q, "NOME");
        c.cpf = Texto(q, "CPF");
        c.cnpj = Texto(q, "CNPJ");
        c.valor = q.field(QStringLiteral("VLR_CTAREC")).asCurrency();
        c.recebido = q.field(QStringLiteral("VLR_RECEBIDO")).isNull()
                         ? platform::Currency()
                         : q.field(QStringLiteral("VLR_RECEBIDO")).asCurrency();
        c.emissao = Data(q, "DT_EMISSAO");
        c.vencimento = Data(q, "DT_VENCTO");
        c.baixa = Data(q, "DT_BAIXA");
        c.idConta = q.field(QStringLiteral("ID_CONTA")).asInteger();
        c.txId = Texto(q, "TXID_QRCODE_PIX");
        cupons.push_back(c);
    }
    return cupons;
}

// `existe` separates a receivable that was not found from one whose document is blank, since both
// have an empty `documento`.
struct Escolhida
{
    QString documento;
    int idCliente = 0;
    bool existe = false;
};

Escolhida LeEscolhida(platform::db::Connection &conexao, int idCtaRec)
{
    Query q(conexao,
            QStringLiteral("select DOCUMENTO, ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    if (q.eof())
        return {};
    return {Texto(q, "DOCUMENTO").trimmed(), q.field(QStringLiteral("ID_CLIENTE")).asInteger(), true};
}

} // namespace

std::vector<TCupomCarne> CupomDaConta(platform::db::Connection &conexao, int idCtaRec)
{
    Query q(conexao, kColunas + QStringLiteral("where V.ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    return Le(q);
}

// The prefix and the length range together define the family. For 123-1 the prefix is "123-" and
// the lengths 5 to 6, which takes 123-99 and leaves out 123-100. For 123A the prefix is "123" and
// the length exactly 4.
std::vector<TCupomCarne> FamiliaParcelas(platform::db::Connection &conexao, int idCtaRec)
{
    const Escolhida e = LeEscolhida(conexao, idCtaRec);
    const QString &d = e.documento;
    if (!e.existe || d.size() < 2)
        return CupomDaConta(conexao, idCtaRec);
    QString prefixo;
    int minimo = 0, maximo = 0;
    const qsizetype traco = d.indexOf(u'-');
    const QChar ultimo = d.back().toUpper();
    // A dash in first position leaves no number before it, so it does not count as a separator and
    // the last character decides instead.
    if (traco > 0) {
        prefixo = d.left(traco + 1);
        minimo = int(prefixo.size()) + 1;
        maximo = int(prefixo.size()) + 2;
    } else if (ultimo.isLetter()) {
        prefixo = d.chopped(1);
        minimo = maximo = int(prefixo.size()) + 1;
    } else {
        return CupomDaConta(conexao, idCtaRec);
    }
    Query q(conexao,
            kColunas + QStringLiteral("where V.ID_CLIENTE = :CLI and V.DOCUMENTO starting with :P and "
                                      "char_length(V.DOCUMENTO) between :MIN and :MAX order by V.DOCUMENTO"));
    q.param(QStringLiteral("CLI")).setInteger(e.idCliente);
    q.param(QStringLiteral("P")).setString(prefixo);
    q.param(QStringLiteral("MIN")).setInteger(minimo);
    q.param(QStringLiteral("MAX")).setInteger(maximo);
    return Le(q);
}

std::vector<TCupomCarne> FamiliaPendente(platform::db::Connection &conexao, int idCtaRec)
{
    const Escolhida e = LeEscolhida(conexao, idCtaRec);
    const QString &d = e.documento;
    if (!e.existe)
        return {};
    if (d.size() < 2) {
        // A single character is too short to give a useful prefix, so the receivable is taken
        // alone and the received ones are dropped here, as the query below does with DT_BAIXA.
        std::vector<TCupomCarne> c = CupomDaConta(conexao, idCtaRec);
        if (!c.empty() && c.front().baixa.isValid())
            c.clear();
        return c;
    }
    qsizetype n = 0;
    while (n < d.size() && d.at(n).isDigit())
        ++n;
    // For 123-1 or 123A the digits stop at n = 3 and the prefix is "123". For 1234 all four are
    // digits, so the last is taken as the instalment and the prefix is again "123".
    const QString prefixo = n == d.size() ? d.chopped(1) : d.left(n);
    Query q(conexao,
            kColunas + QStringLiteral("where V.ID_CLIENTE = :CLI and V.DOCUMENTO starting with :P and "
                                      "V.DT_BAIXA is null order by V.DOCUMENTO"));
    q.param(QStringLiteral("CLI")).setInteger(e.idCliente);
    q.param(QStringLiteral("P")).setString(prefixo);
    return Le(q);
}

// Position 3 of 12 gives "03/12".
QString RotuloParcela(int posicao, int total)
{
    return QStringLiteral("%1/%2").arg(posicao, 2, 10, QLatin1Char('0')).arg(total, 2, 10, QLatin1Char('0'));
}

// From the label "03/12" the part kept is "/12", so counter 7 gives "07/12". The fixed offset
// expects a position of two digits in the label.
QString NumeroCupom(int contador, const QString &rotuloParcela)
{
    return QStringLiteral("%1").arg(contador, 2, 10, QLatin1Char('0')) + rotuloParcela.mid(2, 3);
}

// The result has at most 40 characters: 29 of name, the blank and 10 of document. Shorter parts
// are not padded.
QString DescricaoCobrancaPix(const QString &nome, const QString &documento)
{
    return nome.left(29) + u' ' + documento.left(10);
}

namespace {

// The receivable's stored QRCODE; inside `t` its row is locked first, so a second station waits for the
// charge this one is asking. `existe` tells whether the row was found.
QString QrCodeGuardado(platform::db::Connection &conexao, int idCtaRec, platform::db::Transaction *t,
                       bool *existe = nullptr)
{
    Query q(conexao,
            QStringLiteral("select QRCODE from TB_CONTA_RECEBER where ID_CTAREC = :ID") +
                (t ? QStringLiteral(" with lock") : QString()),
            t);
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    // A missing row and a null QRCODE both return an empty string, so `existe` is the only way to
    // tell them apart.
    if (existe)
        *existe = !q.eof();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

} // namespace

QStringList ContasPixIntegradas(platform::db::Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select ID_BANK_ACCOUNT from TB_PIX_BANCO where ID_CONTA = :ID and "
                           "ID_BANK_ACCOUNT is not null and INTEGRADO = 'S' order by ID_BANK_ACCOUNT"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    QStringList contas;
    for (q.open(); !q.eof(); q.next())
        contas << q.field(0).asString().trimmed();
    return contas;
}

// Each coupon is read first without a lock, which settles those that already have a code at little
// cost. Only the rest go on to the account choice, the locked second read and the request to the
// service.
void CarregaQRCodePIX(platform::db::Connection &conexao, std::vector<TCupomCarne> &cupons,
                      const shared::ConfiguracaoPix &configuracao, bool verificaConfig,
                      const TEscolhaContaPix &escolha, const QDate &hoje)
{
    QString conta; // the PIX account found or chosen, for every later coupon of this print
    bool avisado = false;
    for (TCupomCarne &c : cupons) {
        const QString guardado = QrCodeGuardado(conexao, c.idCtaRec, nullptr);
        if (!guardado.trimmed().isEmpty())
            c.qrCodePix = guardado;
        // Left out are coupons without a bank account and those that have a code, whether stored
        // or brought in by the caller.
        if (c.idConta <= 0 || !c.qrCodePix.trimmed().isEmpty())
            continue;
        // The PIX account is found or chosen before the receivable's row is locked: the choice may ask the
        // user, and nothing waits on the user while a write transaction is open.
        if (conta.isEmpty()) {
            const QStringList contas = ContasPixIntegradas(conexao, c.idConta);
            if (contas.isEmpty()) {
                // `avisado` holds for the whole call, so a booklet of twelve coupons shows the
                // warning once.
                if (verificaConfig && !avisado) {
                    shared::MostraMensagem(
                        QStringLiteral("Configurações referente a QRCode PIX não encontrada.\n"
                                       "Configure no cadastro da conta bancária para que o mesmo "
                                       "seja gerado."),
                        platform::MessageKind::Information);
                    avisado = true;
                }
            } else if (contas.size() == 1) {
                conta = contas.front();
            } else if (escolha.escolhe) {
                // A cancelled choice leaves `conta` empty: this coupon is skipped and the next one
                // asks again. The test above avoids calling a function that was not supplied.
                conta = escolha.escolhe(c.idConta);
            }
        }
        if (conta.isEmpty())
            continue;
        // What this coupon's charge tells (the bank's refusal) is shown once its row is free.
        shared::TMensagensAoSair mensagens;
        // Declared after `mensagens` on purpose: destruction runs in reverse, so the transaction
        // ends and frees the row before the held messages are shown.
        platform::db::Transaction t(conexao);
        bool existe = false;
        const QString atual = QrCodeGuardado(conexao, c.idCtaRec, &t, &existe);
        if (!existe)
            continue;
        if (!atual.trimmed().isEmpty()) { // another station made the charge meanwhile
            c.qrCodePix = atual;
            continue;
        }
        shared::TQRCodePix cobranca;
        cobranca.description = DescricaoCobrancaPix(c.nome, c.documento);
        cobranca.idBankAccount = conta.toLongLong();
        cobranca.debtorIdentifier =
            !c.cpf.trimmed().isEmpty() ? shared::ApenasNumeros(c.cpf) : shared::ApenasNumeros(c.cnpj);
        cobranca.debtorName = c.nome;
        cobranca.value = c.valor.toDouble();
        // Whole days without sign: ten days either side of `hoje` gives 10, and a missing due date
        // gives 0.
        cobranca.daysToExpire = c.vencimento.isValid() ? std::abs(hoje.daysTo(c.vencimento)) : 0;
        // The request runs while the row is locked. A second station waits at its own locked read
        // and then finds the code stored here.
        const QString resposta = cobranca.PostQRCode(configuracao);
        cobranca.LeJson(resposta);
        // A payload alone decides success; `status` is looked at only without one. The other
        // branches store nothing, so QRCODE stays blank and a later print asks again.
        if (!cobranca.payloadQrCode.isEmpty()) {
            c.txId = cobranca.txId;
            c.qrCodePix = cobranca.payloadQrCode;
            Query grava(
                conexao,
                QStringLiteral("update TB_CONTA_RECEBER set TXID_QRCODE_PIX = :TX, ID_BANK_ACCOUNT = :CONTA, "
                               "QRCODE = :QR where ID_CTAREC = :ID"),
                &t);
            grava.param(QStringLiteral("TX")).setString(cobranca.txId);
            grava.param(QStringLiteral("CONTA")).setString(conta);
            grava.param(QStringLiteral("QR")).setString(cobranca.payloadQrCode);
            grava.param(QStringLiteral("ID")).setInteger(c.idCtaRec);
            grava.execute();
            // The commit saves the code and frees the row before the next coupon starts.
            t.commit();
        } else if (cobranca.status) {
            shared::MostraMensagem(
                QStringLiteral("Entre em contato com o gerente da sua conta bancária. Retorno "
                               "banco: \n") +
                    cobranca.data.mensagem,
                platform::MessageKind::Information);
        } else {
            shared::MostraMensagem(
                QStringLiteral("Falha na comunicação com a instituição bancária: \n") +
                    (!cobranca.message.isEmpty() ? cobranca.message : cobranca.responseError),
                platform::MessageKind::Information);
        }
    }
}

} // namespace tavil::backoffice
