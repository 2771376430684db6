/*
 * Reads from the database whether a plan and its account can issue PIX QR codes, builds the texts
 * that identify a charge and asks the PIX service for it. The functions keep no state between
 * calls. The sale's number goes into the reference and the reference into the description, which
 * PedeCobrancaPix sends before it turns the answer into a payload or a message.
 */
#include "pos/sale/closing/instalment_pix.h"

#include "platform/db/query.h"
#include "pos/sale_data/le_documento_venda.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::fechamento {

using platform::db::Query;

TPlanoPix PlanoPixIntegrado(platform::db::Connection &conexao, int idParcela)
{
    // The join gives a row per matching key of the account, but the first is enough: its presence
    // proves the integration, and N_PARCELAS belongs to the plan, not to the key.
    Query q(conexao, QStringLiteral("select TP.N_PARCELAS from TB_PARCELAMENTO TP join TB_PIX_BANCO TPB on "
                                    "TPB.ID_CONTA = TP.ID_CONTA where TP.ID_PARCELA = :ID and TPB.USA_NFCE = 'S' "
                                    "and TPB.INTEGRADO = 'S'"));
    q.param(QStringLiteral("ID")).setInteger(idParcela);
    q.open();
    TPlanoPix p;
    if (q.eof())
        return p;
    p.integrado = true;
    p.nParcelas = q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
    return p;
}

std::vector<TChavePix> ChavesPixDaConta(platform::db::Connection &conexao, int idConta)
{
    // Without an "order by" the keys come in no guaranteed order. The list is empty when no key
    // passes all the filters.
    Query q(conexao, QStringLiteral("select ID_BANK_ACCOUNT, CHAVE_PIX, DESC_BANCO_PIX, ID_BANCO_PIX from "
                                    "TB_PIX_BANCO where ID_CONTA = :ID and ID_BANK_ACCOUNT is not null and "
                                    "INTEGRADO = 'S' and USA_NFCE = 'S'"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    std::vector<TChavePix> chaves;
    for (q.open(); !q.eof(); q.next()) {
        TChavePix c;
        c.idBankAccount = q.field(0).asString().trimmed();
        c.chave = q.field(1).asString().trimmed();
        c.descBanco = q.field(2).asString().trimmed();
        c.idBancoPix = q.field(3).isNull() ? 0 : int(q.field(3).asInteger());
        chaves.push_back(c);
    }
    return chaves;
}

int NumeroDaVendaNFCe(platform::db::Connection &conexao, int idNfVenda)
{
    const std::optional<TNFCeVenda> emitida = NFCeDaVenda(conexao, idNfVenda);
    // A number that is not numeric text also becomes 0, the same result as a missing sale.
    return emitida ? emitida->numero.toInt() : 0;
}

QString ReferenciaPixParcela(int numeroVenda, const QString &numeroParcela)
{
    // The widths are minimums: sale 1234567 gives "N123456701", nothing is cut. Instalment text
    // that is not a number becomes "00".
    return QStringLiteral("N%1%2")
        .arg(numeroVenda, 6, 10, QLatin1Char('0'))
        .arg(numeroParcela.trimmed().toInt(), 2, 10, QLatin1Char('0'));
}

QString DescricaoQRCodePix(const QString &nome, const QString &referencia)
{
    if (nome.trimmed().isEmpty())
        return referencia.left(39);
    // 29 + 10 keeps the description within 39 characters. A reference such as "N00012301" has 9,
    // so it survives whole even after a long name.
    return nome.left(29) + referencia.left(10);
}

TCobrancaPix PedeCobrancaPix(const shared::ConfiguracaoPix &configuracao, const QString &idBankAccount,
                             const QString &nome, platform::Currency valor, const QString &cpfCnpj,
                             const QString &referencia)
{
    shared::TQRCodePix pedido;
    pedido.description = DescricaoQRCodePix(nome, referencia);
    pedido.idBankAccount = idBankAccount.toLongLong();
    pedido.debtorIdentifier = shared::ApenasNumeros(cpfCnpj);
    pedido.debtorName = nome;
    pedido.value = valor.toDouble();
    pedido.daysToExpire = 1;
    const QString resposta = pedido.PostQRCode(configuracao);
    pedido.LeJson(resposta);
    TCobrancaPix c;
    // The payload alone decides success, so this test comes before `status`, which only chooses
    // whose message is shown.
    if (!pedido.payloadQrCode.isEmpty()) {
        c.gerada = true;
        c.txId = pedido.txId;
        c.payload = pedido.payloadQrCode;
    } else if (pedido.status) {
        c.mensagem = QStringLiteral("Entre em contato com o gerente da sua conta bancária. Retorno banco: \r") +
                     pedido.data.mensagem;
    } else {
        c.mensagem = QStringLiteral("Falha na comunicação com a instituição bancária: \r") +
                     (!pedido.message.isEmpty() ? pedido.message : pedido.responseError);
    }
    return c;
}

} // namespace tavil::pos::fechamento
