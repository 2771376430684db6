// The sale invoice's values settled before the save: the ST computation, the stock locations of the
// lines, the spreading of expenses, the interest of the instalment plan and the payments taken at the
// integrated TEF.
#include "backoffice/documents/sale/card/aviso_tef_integrado.h"
#include "backoffice/documents/sale/save/conferencia_nfvenda_apoio.h"

namespace tavil::backoffice::sale_save {

// Copies into each qualifying item line the ST base, amount and rate that UltimaST reads for the
// line's product and quantity, and marks the line with INFORMA_ST = S. With mensagem false it
// shows no dialog of its own. The walk moves the dataset's own cursor and ends on the first line,
// not on the line that was current before.
void btnCalculaSTClick(TDadosNFVenda &dados, Connection &conexao, bool mensagem)
{
    auto &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    if (itens.isEmpty()) {
        if (mensagem)
            shared::MostraMensagem(QStringLiteral("Nenhum item selecionado"),
                                   platform::MessageKind::Information);
        return;
    }
    bool ajustado = false;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") == QLatin1String("D"))
            continue;
        // CST is matched on its second and third characters, so the first digit does not matter:
        // 060 and 160 both give 60 and qualify, while a line with 000 qualifies only when its
        // CSOSN is 500.
        if (texto(itens, "CST").mid(1, 2) != QLatin1String("60") &&
            texto(itens, "CSOSN") != QLatin1String("500"))
            continue;
        shared::TST st;
        st.ID_IDENTIFICADOR = inteiro(itens, "ID_IDENTIFICADOR");
        st.QTD_ITEM = valor(itens, "QTD_ITEM");
        try {
            st.UltimaST(conexao);
        } catch (const platform::db::DbError &) {
            continue; // the purchase could not be read: the line keeps its values
        }
        // The row enters edit only after UltimaST has returned, so a failed read leaves neither an
        // open edit nor half-written values.
        itens.edit();
        itens.fieldByName(QStringLiteral("VLR_BC_ICMS_ST_DG")).setAsCurrency(st.VLR_BC_ICMS_ST_DG);
        itens.fieldByName(QStringLiteral("VLR_ICMS_ST_DG")).setAsCurrency(st.VLR_ICMS_ST_DG);
        itens.fieldByName(QStringLiteral("ALIQ_ST_DEST")).setAsCurrency(st.ALIQ_ST_DEST);
        itens.fieldByName(QStringLiteral("INFORMA_ST")).setAsString(QStringLiteral("S"));
        itens.post();
        ajustado = true;
    }
    itens.first();
    // When no line qualified, or every read failed, ajustado is still false and nothing is shown,
    // even with mensagem true.
    if (mensagem && ajustado)
        shared::MostraMensagem(QStringLiteral("Ajuste realizado com sucesso."),
                               platform::MessageKind::Information);
}

// Gathers the number, quantity and location-control flag of each line not marked D and lets
// ConfereQuantidadesLocais judge them against the document's product locations. Lines without
// location control are handed over too, with the flag false, so how they are treated is decided in
// that routine.
bool ConfereLocaisDosItens(TDadosNFVenda &dados, const TContextoGravacaoNFVenda &ctx)
{
    auto &itens = dados.cdsNFV_Item;
    std::vector<shared::TItemConferencia> conferir;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") == QLatin1String("D"))
            continue;
        conferir.push_back({inteiro(itens, "NUM_ITEM"), valor(itens, "QTD_ITEM"),
                            texto(itens, "CONTROLA_LOCAIS") == QLatin1String("S")});
    }
    // Takes the place of the list when ctx has no prodLocaisDoc, so the check still runs, against
    // no locations at all.
    static const shared::ListaProdutoLocal nenhum;
    return shared::ConfereQuantidadesLocais(ctx.prodLocaisDoc ? ctx.prodLocaisDoc->produtoLocais : nenhum,
                                            conferir);
}

void RateiaDespesasItens(TDadosNFVenda &dados)
{
    auto &itens = dados.cdsNFV_Item;
    if (valor(dados.CDSNFVENDA, "VLR_DESP") <= Currency())
        return;
    itens.checkBrowseMode();
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        itens.edit();
        itens.fieldByName(QStringLiteral("VLR_DESPESA")).setAsCurrency(Currency());
        itens.post();
    }
    itens.first();
}

// With a single form, the plan's percentage is applied to fatura, and a percentage of zero or less
// gives zero. With several forms (M), fatura is ignored: each row of cdsJurosParcelamento brings
// its own amount and percentage, and the results are added up. An inactive dataset gives zero.
Currency JurosDoFaturamento(const TDadosNFVenda &dados, const TContextoGravacaoNFVenda &ctx, Currency fatura)
{
    if (ctx.utilizacaoFormaPagamento != QLatin1String("M"))
        return ctx.percentJurosPlano > Currency()
                   ? shared::JurosParcelamento(fatura, ctx.percentJurosPlano.toDouble())
                   : Currency();
    const auto &j = dados.cdsJurosParcelamento;
    Currency soma;
    if (!j.active())
        return soma;
    const int kPerc = j.fieldByName(QStringLiteral("PERCENT_JUROS")).index();
    const int kValor = j.fieldByName(QStringLiteral("VALOR_PARC")).index();
    for (int i = 0; i < j.recordCount(); ++i)
        soma += shared::JurosParcelamento(j.valueAt(i, kValor).value<Currency>(),
                                          j.valueAt(i, kPerc).value<Currency>().toDouble());
    return soma;
}

// Can be pressed repeatedly without piling up interest, because jurosNoTotal keeps what the last
// run added. Example: with VLR_DESP 30 and jurosNoTotal 10, despesas is 20; new interest of 12
// makes VLR_DESP 32, and the next run starts again from 32 - 12 = 20. The header is posted without
// interest before SomaParcelas receives dados.
void AcrescentaJurosParcelamento(TDadosNFVenda &dados, Connection &conexao,
                                 const TContextoGravacaoNFVenda &ctx)
{
    auto &cab = dados.CDSNFVENDA;
    cab.checkBrowseMode();
    // The interest of an earlier press comes out of the expenses and the total before it is computed again.
    const Currency anterior = dados.estado.jurosNoTotal;
    const Currency despesas = valor(cab, "VLR_DESP") - anterior;
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(Currency());
    cab.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(despesas);
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(valor(cab, "VLR_TOTAL") - anterior);
    cab.post();
    // With several forms the interest sits in the payments, not in the header's plan, so a fixed
    // positive value stands here just to pass the test below and have SomaParcelas called. The
    // value itself enters no sum.
    const Currency jurosParc =
        ctx.utilizacaoFormaPagamento == QLatin1String("M") ? Currency::fromRaw(1000) : ctx.percentJurosPlano;
    const Currency juros = ctx.percentJurosPlano > Currency() || jurosParc > Currency()
                               ? backoffice::sale::SomaParcelas(dados, ctx.nParcelasPlano)
                               : Currency();
    if (juros > Currency())
        shared::MostraMensagem(
            QStringLiteral("Será adicionado o valor de %1 em \"Outras Despesas\" referente "
                           "aos juros de parcelamento.")
                .arg(shared::FormataMoeda(true, juros)),
            platform::MessageKind::Information);
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).setAsCurrency(juros);
    cab.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(despesas + juros);
    cab.post();
    // Must equal what was just put into VLR_DESP, since the next run subtracts exactly this
    // amount.
    dados.estado.jurosNoTotal = juros;
    // Also runs when the interest has just dropped to zero, because the expenses changed then too.
    // With no interest before or now, the header's amounts are as they were and the taxes are not
    // recalculated.
    if (juros != Currency() || anterior != Currency())
        backoffice::sale::CalculaImpostos(dados, conexao);
}

namespace {
// The presence indicator's caption as the messages name it.
QString NomeIndicadorPresenca(QString legenda)
{
    // The caption is taken by value because remove works in place; the caller's text keeps its
    // colon.
    return legenda.remove(QLatin1Char(':')).trimmed();
}
QString NomeIndicadorPresenca(const TContextoGravacaoNFVenda &ctx)
{
    return NomeIndicadorPresenca(ctx.legendaIndPres);
}
} // namespace

// With the caption "Presença:" the list in the message reads "Forma de Pagamento, Parcelamento,
// Parcelas, Presença ou valores da NF."
QString MensagemPagamentoTEFRealizado(const QString &legendaIndPres)
{
    const QString presenca = NomeIndicadorPresenca(legendaIndPres);
    return QStringLiteral("Já houve pagamento com TEF integrado.\r\nNão é permitido mudar ") +
           QStringList{QStringLiteral("Forma de Pagamento"), QStringLiteral("Parcelamento"),
                       QStringLiteral("Parcelas"), presenca}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" ou valores da NF.");
}

QString MensagemPagamentoTEFRealizado(const TContextoGravacaoNFVenda &ctx)
{
    return MensagemPagamentoTEFRealizado(ctx.legendaIndPres);
}

// Three situations are handled apart, each returning before the next: TEF not in presence, TEF
// payments already locked, and TEF in presence with nothing locked. Loaded and current payments
// are compared only in the second, and the plan's description matters only in the third.
TResultadoConferencia ConferePagamentosTEF(TDadosNFVenda &dados, const TContextoGravacaoNFVenda &ctx)
{
    auto &cab = dados.CDSNFVENDA;
    auto &pg = dados.cdsPagamentos;
    const bool varias = ctx.utilizacaoFormaPagamento == QLatin1String("M");
    if (!ctx.tefPresencial) {
        // The presence indicator changed after a card payment was added: its kind was never asked.
        if (ctx.tefIntegrado && varias && pg.active()) {
            const int k = pg.fieldByName(QStringLiteral("ID_FMANFCE")).index();
            for (int i = 0; i < pg.recordCount(); ++i)
                if (pg.valueAt(i, k).toInt() == 0)
                    return informa(
                        QStringLiteral("O ") + NomeIndicadorPresenca(ctx) +
                            QStringLiteral(" foi alterado após a inclusão da forma Cartão.\r\nNão foi "
                                           "informado se o Cartão é crédito ou débito.\r\nAbra a opção "
                                           "Múltiplas, exclua e insira novamente os pagamentos na forma "
                                           "Cartão."),
                        QStringLiteral("BitBtnFormasPagamento"));
        }
        return {};
    }
    if (ctx.pagamentosTEFTravados) {
        bool mudou = false;
        // Form 8 is the several-forms case. For any other loaded form, three things are compared
        // until one differs: the header's form with the loaded one, the first payment's plan with
        // the header's plan, and each receivable's NSU with the first TEF authorisation.
        if (ctx.idFormaPagamentoCarregada != 8) {
            mudou = inteiro(cab, "ID_FMAPGTO") != ctx.idFormaPagamentoCarregada;
            if (!mudou && pg.active() && !pg.isEmpty())
                mudou = pg.valueAt(0, pg.fieldByName(QStringLiteral("ID_PARCELA")).index()).toInt() !=
                        inteiro(cab, "ID_PARCELA");
            const auto &cr = dados.CDSCONTA_RECEBER;
            if (cr.active()) {
                const int k = cr.fieldByName(QStringLiteral("NSU_CARTAO")).index();
                // A receivable with a blank NSU also counts as a change, unless the first
                // authorisation is blank too.
                for (int i = 0; i < cr.recordCount() && !mudou; ++i)
                    mudou = cr.valueAt(i, k).toString().trimmed() != ctx.numAutPrimeiroTEF.trimmed();
            }
        } else if (ctx.receberTotal && ctx.receberTotal->active() && pg.active()) {
            // Each receivable carries the authorisation of its payment.
            const auto &rt = *ctx.receberTotal;
            const int kNsu = rt.fieldByName(QStringLiteral("NSU_CARTAO")).index();
            const int kNum = rt.fieldByName(QStringLiteral("ID_NUMPAG")).index();
            const int kPagNum = pg.fieldByName(QStringLiteral("ID_NUMPAG")).index();
            const int kAut = pg.fieldByName(QStringLiteral("NUM_AUT")).index();
            // Rows are paired by ID_NUMPAG: a receivable of payment 2 must hold the NUM_AUT of
            // payment 2. The first payment with the number decides, and the outer loop stops at
            // the first mismatch. A receivable whose number no payment has does not count as a
            // change.
            for (int i = 0; i < rt.recordCount() && !mudou; ++i)
                for (int j = 0; j < pg.recordCount(); ++j)
                    if (pg.valueAt(j, kPagNum).toInt() == rt.valueAt(i, kNum).toInt()) {
                        mudou = rt.valueAt(i, kNsu).toString().trimmed() !=
                                pg.valueAt(j, kAut).toString().trimmed();
                        break;
                    }
        }
        if (mudou)
            return informa(MensagemPagamentoTEFRealizado(ctx));
        return {};
    }
    // A credit-card plan without instalments is a card payment: the "Cartão" form takes it.
    const QString plano = ctx.descricaoPlano.trimmed();
    // Example: with a single form and 0 instalments, a plan named "Cartão de Crédito" is refused,
    // while "Crédito Loja" passes in whatever letter case, as the store's own credit contains the
    // same word.
    if (!varias && ctx.nParcelasPlano == 0 &&
        plano.compare(QStringLiteral("Crédito Loja"), Qt::CaseInsensitive) != 0 &&
        plano.toLower().contains(QStringLiteral("crédito")))
        return informa(sale_card::AvisoTEFIntegrado(
            QStringLiteral("O parcelamento selecionado não permite essa operação.\r\nUtilize a "
                           "forma de pagamento \"Cartão\".")));
    return {};
}

} // namespace tavil::backoffice::sale_save
