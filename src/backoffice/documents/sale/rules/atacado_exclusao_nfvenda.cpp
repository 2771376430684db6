/*
 * Reprices what is left of one product on an invoice once one of its lines is gone. A first pass
 * over the host's rows collects the numbers of the matching rows and their total quantity; the
 * product's prices are read only after that, and a second pass rewrites those rows one by one. The
 * second pass relies on the row numbers gathered in the first, so nothing between the two may
 * reorder, insert or remove rows.
 */
#include "backoffice/documents/sale/rules/atacado_exclusao_nfvenda.h"

#include <vector>

#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/lines/item_values.h"
#include "backoffice/documents/lines/wholesale.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/prices/wholesale_rules.h"

namespace tavil::backoffice::sale_form {

using platform::dataset::ClientDataSet;
using shared::TFunc_PrcAtacado;

// The left joins let an active product without a price period through with its own PRC_VENDA. A
// period counts only when DT_INICIO and DT_FIM enclose the current date, both ends included.
std::optional<TPrecosAtacadoProduto> LePrecosAtacadoProduto(platform::db::Connection &conexao,
                                                            int idIdentificador)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select case when PRE.PRC_VENDA is not null then PRE.PRC_VENDA else TBE.PRC_VENDA end"
                       " as PRC_VENDA, TBE.PRC_ATACADO, EID.ID_IDENTIFICADOR, TBE.QTD_ATACADO,"
                       " TBE.TP_PRC_ATACADO from TB_ESTOQUE TBE"
                       " left join TB_EST_IDENTIFICADOR EID on TBE.ID_ESTOQUE = EID.ID_ESTOQUE"
                       " left join TB_ESTOQUE_PRECOS PRE on PRE.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR"
                       " and PRE.DT_INICIO <= CURRENT_DATE and PRE.DT_FIM >= CURRENT_DATE"
                       " where TBE.STATUS = 'A' and EID.ID_IDENTIFICADOR = :ID_IDENTIFICADOR"));
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return std::nullopt;
    // A null price or quantity becomes zero, which the caller reads as a product without wholesale
    // when it is QTD_ATACADO.
    auto moeda = [&q](const char *nome) {
        const auto f = q.field(QString::fromLatin1(nome));
        return f.isNull() ? Currency() : f.asCurrency();
    };
    TPrecosAtacadoProduto p;
    p.prcVenda = moeda("PRC_VENDA");
    p.prcAtacado = moeda("PRC_ATACADO");
    p.qtdAtacado = moeda("QTD_ATACADO");
    const auto tipo = q.field(QStringLiteral("TP_PRC_ATACADO"));
    p.tpPrcAtacado = tipo.isNull() ? 0 : tipo.asInteger();
    return p;
}

namespace {

// A missing column or a null cell does not match, even for a key of 0, so lines without a product
// are not gathered together.
bool DaChave(const ClientDataSet &l, const QString &campo, const QVariant &chave)
{
    const auto *f = l.findField(campo);
    return f && !f->isNull() && f->asInteger() == chave.toInt();
}

} // namespace

void PrecificaAtacadoAposExclusao(items::IHospedeItem &hospede, platform::db::Connection &conexao,
                                  const QString &campo, const QVariant &chave, int idIdentificador)
{
    using items::MoedaCampo;
    ClientDataSet &l = hospede.Linhas();
    if (l.isEmpty())
        return;
    l.checkBrowseMode();
    const int volta = l.recNo();
    std::vector<int> linhas;
    Currency Q;
    for (int n = 1; n <= l.recordCount(); ++n) {
        l.setRecNo(n);
        if (!DaChave(l, campo, chave))
            continue;
        linhas.push_back(n);
        Q += MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    }
    // The cursor goes back here already, because the returns below leave without moving it again.
    if (volta > 0)
        l.setRecNo(volta);
    if (linhas.empty())
        return;
    const std::optional<TPrecosAtacadoProduto> precos = LePrecosAtacadoProduto(conexao, idIdentificador);
    // A wholesale quantity of zero or less ends the work with the lines untouched, including parts
    // recorded on them earlier.
    if (!precos || precos->qtdAtacado <= Currency())
        return;
    const TPrecosAtacadoProduto &p = *precos;
    // With kind 0 and a wholesale quantity of 10, 12 units left change nothing, while 8 units left
    // go on to the loop. Another kind goes through the loop at either quantity.
    const int T = p.tpPrcAtacado;
    // the quantity left still reaches the wholesale quantity: every line keeps its price
    if (p.prcAtacado > Currency() && Q >= p.qtdAtacado && T == 0)
        return;
    // One A serves the whole run of lines; declared inside the loop, it would start from zero at
    // each line.
    Currency A;
    for (const int n : linhas) {
        l.setRecNo(n);
        const Currency qtd = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
        const Currency unit = MoedaCampo(l, QStringLiteral("VLR_UNIT"));
        const Currency desc = MoedaCampo(l, QStringLiteral("VLR_DESC"));
        const Currency qtdAtacadoItem = MoedaCampo(l, QStringLiteral("QTD_ATACADO_ITEM"));
        const int tabela = l.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger();
        const Currency parte = TFunc_PrcAtacado::Qtd_Aplicar(T, A, qtd, Q, p.qtdAtacado);
        const Currency bruto = qtd * unit;
        // The discount is taken as a share of the gross before the unit price is replaced: 10
        // units at 5.00 with 5.00 off give 5 / 50 = 0.1000. A zero gross skips the division.
        const Currency razao = desc > Currency() && !bruto.isZero() ? (desc / bruto).rounded(4) : Currency();
        const Currency novo =
            TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(parte, qtd, p.prcVenda, p.prcAtacado);
        // The price the recorded wholesale part would give at the prices just read, used below to
        // tell a computed unit price from a typed one.
        const Currency anterior =
            qtdAtacadoItem > Currency()
                ? TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(qtdAtacadoItem, qtd, p.prcVenda, p.prcAtacado)
                : Currency();
        l.edit();
        // With a sale price of 10.00, a wholesale price of 8.00 and no price table, a unit price
        // of 9.50 that differs from the earlier computed one stays. Its wholesale part is still
        // updated further down.
        if (unit == p.prcAtacado || tabela >= 1 || unit == anterior) {
            l.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(novo);
            items::TabelaPrecoNaLinhaAtacado(hospede, razao);
            // the price table reads every line: this one is edited again
            l.setRecNo(n);
            if (l.state() == platform::dataset::DataSetState::Browse)
                l.edit();
            // The total comes last because it has to see the new unit price.
            items::TCalculoTotal c;
            c.modo = items::kModoVenda;
            c.precoReferencia = p.prcVenda;
            items::CalculaTotalItem(l, c);
        }
        // The part stored here is what the next deletion reads back to work out the earlier price,
        // so it has to be written even when the unit price was kept.
        if (parte > Currency()) {
            l.fieldByName(QStringLiteral("QTD_ATACADO_ITEM")).setAsCurrency(parte);
            l.fieldByName(QStringLiteral("TP_PRC_ATACADO")).setAsInteger(T);
        } else {
            l.fieldByName(QStringLiteral("QTD_ATACADO_ITEM")).clear();
            l.fieldByName(QStringLiteral("TP_PRC_ATACADO")).clear();
        }
        l.post();
    }
    if (volta > 0 && volta <= l.recordCount())
        l.setRecNo(volta);
}

} // namespace tavil::backoffice::sale_form
