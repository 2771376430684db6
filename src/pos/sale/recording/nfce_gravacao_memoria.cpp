// The recording form's in-memory routines: the spreading of the header totals over the items, the
// payment-form questions of the closing hub, the instalment lists and the advances of a pre-sale.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/sale/recording/nfce_gravacao_apoio.h"

namespace tavil::pos::nfce {

using namespace apoio;
using platform::db::Query;

// Spreads the sale header's totals over the items in memory and answers questions about the
// payment rows. The header discount is weighted by each item's net value and added to the discount
// the item already has, so a second call would count the first call's shares as item discounts and
// add the header's again. Expenses, freight and insurance go through rateia, which assigns its
// shares by gross value. The Tem... questions share procura, which puts the dataset cursor back
// afterwards. Add_Parcela and CarregarAdiantamentos append rows to client datasets and leave those
// already there in place.
void TfrmNFCeGravacao::RateiaDesconto()
{
    std::vector<TItemVendaAberto> &itens = Aberta.itens.linhas;
    const Currency totalDesc = Valor(cdsNota, QStringLiteral("TOTAL_DESC"));
    const Currency subtotal = Valor(cdsNota, QStringLiteral("SUBTOTAL"));
    // SUBTOTAL is the divisor of every share, so with zero there, or without items, the discounts
    // stay as they are.
    if (itens.empty() || subtotal == Currency())
        return;
    // The target is the header discount plus the items' own discounts, because both end up in the
    // same field. It has to be summed before the next loop overwrites them.
    Currency alvo = totalDesc;
    for (const TItemVendaAberto &i : itens)
        alvo += i.desconto;
    Currency soma;
    for (TItemVendaAberto &i : itens) {
        // The weight is what is left after the item's own discount, so an item already given away
        // in full takes no share.
        const Currency liquido = i.item.unitario * i.item.quantidade - i.desconto;
        Currency novo = i.desconto + Arred2(totalDesc * liquido / subtotal);
        soma += novo;
        // Shares rounded up can pass the target. The item that passes it gives back the excess and
        // the walk stops, so from here on soma never exceeds alvo.
        if (soma > alvo) {
            novo -= soma - alvo;
            soma = alvo;
            i.desconto = novo;
            break;
        }
        i.desconto = novo;
    }
    // After the walk soma can only be short of the target, so diferenca is negative and
    // subtracting it raises the discount. With 10.00 over items of 33.33, 33.33 and 33.34 and a
    // subtotal of 100.00, shares of 3.33 add up to 9.99. The difference is -0.01 and the first
    // item goes to 3.34.
    if (soma != alvo) {
        const Currency diferenca = soma - alvo;
        for (TItemVendaAberto &i : itens) {
            // The missing amount goes whole to the first item whose discount does not turn
            // negative by it.
            if (i.desconto - diferenca >= Currency()) {
                i.desconto -= diferenca;
                break;
            }
        }
    }
}

namespace {
// Spreads the header's `total` over the items by their gross value; the item the walk ends on takes what
// is missing.
void rateia(TfrmNFCeGravacao &f, const QString &campoTotal, Currency TItemVendaPdv::*campoItem)
{
    std::vector<TItemVendaAberto> &itens = f.Aberta.itens.linhas;
    const Currency total = Valor(f.cdsNota, campoTotal);
    const Currency subtotal = Valor(f.cdsNota, QStringLiteral("SUBTOTAL"));
    if (itens.empty() || subtotal == Currency())
        return;
    Currency soma;
    // Remembers the item the walk ended on, which is the one corrected below.
    std::size_t ultimo = 0;
    for (std::size_t n = 0; n < itens.size(); ++n) {
        ultimo = n;
        TItemVendaPdv &i = itens[n].item;
        Currency v = Arred2(i.unitario * i.quantidade * total / subtotal);
        soma += v;
        // Same cut as for the discount: the item that passes the total is reduced to what was
        // still open, which also makes the correction after the loop unnecessary.
        if (soma > total) {
            v -= soma - total;
            soma = total;
            i.*campoItem = v;
            break;
        }
        i.*campoItem = v;
    }
    // Runs only when the rounded shares fall short. For 10.00 over three equal items, shares of
    // 3.33 give 9.99 and the last item becomes 3.34.
    if (total > soma)
        itens[ultimo].item.*campoItem += total - soma;
}
} // namespace

// The member pointer tells rateia which item field to fill. Unlike the discount, these charges
// ignore item discounts in their weights.
void TfrmNFCeGravacao::RateiaDespesas()
{
    rateia(*this, QStringLiteral("TOTAL_DESPESAS"), &TItemVendaPdv::despesas);
}

void TfrmNFCeGravacao::RateiaFrete()
{
    rateia(*this, QStringLiteral("TOTAL_FRETE"), &TItemVendaPdv::frete);
}

void TfrmNFCeGravacao::RateiaSeguro()
{
    rateia(*this, QStringLiteral("TOTAL_SEGURO"), &TItemVendaPdv::seguro);
}

namespace {
// Tells whether some row passes the test, which reads the dataset's current row and so takes no
// argument. An inactive or empty dataset answers false.
bool procura(ClientDataSet &ds, const std::function<bool()> &teste)
{
    if (!ds.active())
        return false;
    // Settles a row still being edited before the cursor is moved away from it.
    ds.checkBrowseMode();
    if (ds.isEmpty())
        return false;
    // The position is kept because callers and the screen go on working with the row they were on.
    const int atual = ds.recNo();
    bool achou = false;
    for (ds.first(); !ds.eof() && !achou; ds.next())
        achou = teste();
    // Record numbers start at 1, so a dataset that had no current row is left on its first one.
    ds.setRecNo(std::max(1, atual));
    return achou;
}
} // namespace

bool TfrmNFCeGravacao::TemFormaPagamento(int IDForma)
{
    return procura(cdsPagamentos,
                   [&] { return Inteiro(cdsPagamentos, QStringLiteral("ID_FORMAPAG")) == IDForma; });
}

bool TfrmNFCeGravacao::TemFormaPagamentoDescricao(const QString &Descricao)
{
    return procura(cdsPagamentos,
                   [&] { return Texto(cdsPagamentos, QStringLiteral("DESCRICAO")) == Descricao; });
}

// Compares the payment's fiscal code as text. It is a different key from the ID_FORMAPAG number
// used by TemFormaPagamento.
bool TfrmNFCeGravacao::TemFormaPagamentoID_NFCe(const QString &ID_NFCe)
{
    return procura(cdsPagamentos, [&] { return Texto(cdsPagamentos, QStringLiteral("ID_NFCE")) == ID_NFCe; });
}

// Searches the advances, not the payment rows of the sale itself.
bool TfrmNFCeGravacao::TemFormaPagamentoAdiant(int IDForma)
{
    return procura(cdsAdiantamentos,
                   [&] { return Inteiro(cdsAdiantamentos, QStringLiteral("ID_FORMAPAG")) == IDForma; });
}

// True as soon as one row has a form other than 3, 4 or 5. A sale paid partly in cash (1) and
// partly by card (3) therefore answers true, and one with no payment rows answers false.
bool TfrmNFCeGravacao::TemPagamentoAVista()
{
    return procura(cdsPagamentos, [&] {
        const qint64 f = Inteiro(cdsPagamentos, QStringLiteral("ID_FORMAPAG"));
        return f != 3 && f != 4 && f != 5;
    });
}

void TfrmNFCeGravacao::Add_Parcela(ClientDataSet &cdsParcelas, const QString &sParcela, const QDate &dtVcto,
                                   Currency cValor, int ID_Parcela, int ID_Portador, int ID_Conta,
                                   int idControle)
{
    cdsParcelas.append();
    cdsParcelas.fieldByName(QStringLiteral("NumeroParcela")).setValue(sParcela);
    cdsParcelas.fieldByName(QStringLiteral("Valor")).setValue(QVariant::fromValue(cValor));
    cdsParcelas.fieldByName(QStringLiteral("DataVencimento")).setValue(dtVcto);
    cdsParcelas.fieldByName(QStringLiteral("id_parcela")).setValue(ID_Parcela);
    cdsParcelas.fieldByName(QStringLiteral("id_conta")).setValue(ID_Conta);
    cdsParcelas.fieldByName(QStringLiteral("id_portador")).setValue(ID_Portador);
    // Not every instalment list has this column, so it is looked up with findField and written
    // only where it exists. The PIX list uses it to match instalments to their payment row.
    if (auto *c = cdsParcelas.findField(QStringLiteral("ID_CONTROLE")))
        c->setValue(idControle);
    cdsParcelas.post();
}

// Appends the pre-sale's advances to cdsAdiantamentos and returns the sum of the rows read.
// Calling it twice for the same pre-sale lists the advances twice, and rows that were there before
// are not in the returned total.
Currency TfrmNFCeGravacao::CarregarAdiantamentos(int AID_PreVenda)
{
    Currency total;
    Query q(m_conexao,
            QStringLiteral(
                "select ID_PV_ADIANT, VLR_PAGTO, ID_FMANFCE, ID_PARCELA, MEIO_PAGTO, OBS, DESCRICAO, "
                "CARTAOBANDEIRA, CARTAOADM, CARTAONUMPARCELAS, CARTAONUMTRANSACAO, CARTAOPORTADOR, "
                "CARTAOPOS_SERIAL, CARTAOPEDIDO_ID, CARTAOCOBRANCA_ID, CARTAOSTONE_ID, CARTAOINF_MANUAL, "
                "CARTAO_DT_DEBITO_PREDAT, PIX_COD_AUTORIZACAO, CARTAOFORMA_ENVIO from "
                "TB_PREVENDA_ADIANTAMENTO where ID_PREVENDA = :ID order by ID_PV_ADIANT"));
    q.param(QStringLiteral("ID")).setInteger(AID_PreVenda);
    ClientDataSet &a = cdsAdiantamentos;
    a.checkBrowseMode();
    for (q.open(); !q.eof(); q.next()) {
        a.append();
        const auto set = [&](const char *campo, const QVariant &v) {
            a.fieldByName(QString::fromLatin1(campo)).setValue(v);
        };
        set("SEQUENCIA", a.recordCount() + 1);
        set("ID_FORMAPAG", q.field(QStringLiteral("ID_FMANFCE")).asInteger());
        set("VALOR", QVariant::fromValue(q.field(QStringLiteral("VLR_PAGTO")).asCurrency()));
        set("ID_ADIANTAMENTO", q.field(QStringLiteral("ID_PV_ADIANT")).asInteger());
        set("ID_PREVENDA", AID_PreVenda);
        // Null columns are skipped so that the field stays unset instead of becoming 0, or an
        // empty text in the next loop.
        for (const char *c : {"ID_PARCELA", "CARTAONUMPARCELAS", "CARTAOPORTADOR", "CARTAOFORMA_ENVIO"})
            if (!q.field(QString::fromLatin1(c)).isNull())
                set(c, q.field(QString::fromLatin1(c)).asInteger());
        for (const char *c :
             {"MEIO_PAGTO", "OBS", "DESCRICAO", "CARTAOBANDEIRA", "CARTAOADM", "CARTAONUMTRANSACAO",
              "CARTAOPOS_SERIAL", "CARTAOPEDIDO_ID", "CARTAOCOBRANCA_ID", "CARTAOSTONE_ID",
              "CARTAOINF_MANUAL", "PIX_COD_AUTORIZACAO"})
            if (!q.field(QString::fromLatin1(c)).isNull())
                set(c, q.field(QString::fromLatin1(c)).asString());
        // A null date arrives as an invalid QDate and is not written.
        const QDate predatado = q.field(QStringLiteral("CARTAO_DT_DEBITO_PREDAT")).asDate();
        if (predatado.isValid())
            set("CARTAO_DT_DEBITO_PREDAT", predatado);
        a.post();
        total += q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
    }
    return total;
}

} // namespace tavil::pos::nfce
