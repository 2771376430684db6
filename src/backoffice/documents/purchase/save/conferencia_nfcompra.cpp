/*
 * Decides whether a purchase may be saved: ConfereNFCompra runs the checks in a fixed order over
 * the header, items, instalments and serials held in TDadosNFCompra and returns at the first
 * refusal. Its helpers return an empty optional to go on or a filled result to stop. The dataset
 * cursors are shared state, moved by the loops and in some refusals left on the row at fault. Some
 * checks also change data, such as the CST IPI and the rows of cdsCC, so a refused save can leave
 * the document altered. The cost questions of an alteration come last and only fill flags in the
 * result.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"

#include "backoffice/documents/purchase/rules/itens_nfcompra.h"
#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/save/conferencia_nfcompra_impl.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice::purchase_save {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

using namespace conferencia;


// Billing (a nature that generates payables).
std::optional<TResultadoConferenciaNFCompra> confereFaturamento(TDadosNFCompra &dados,
                                                               const TContextoGravacaoNFCompra &ctx)
{
    auto &cab = dados.CDSNFCOMPRA();
    auto &parcelas = dados.CDSCONTA_PAGAR();
    if (ctx.textoFormaPagamento.trimmed().isEmpty())
        return falha(preenchido("fatura"), MessageKind::Information, QStringLiteral("dblFormaPagtoSis"));
    if (ctx.textoParcelamento.trimmed().isEmpty())
        return falha(preenchido("parcelamento"), MessageKind::Information, QStringLiteral("dblParcelamento"));
    if (inteiro(cab, "ID_FMAPGTO") == 2 && parcelas.recordCount() > 1)
        return falha(QStringLiteral("Para o tipo de parcelamento \"%1\" não é permitido gravar múltiplas "
                                    "parcelas.\r\nVerifique a forma de pagamento.")
                         .arg(ctx.textoParcelamento),
                     MessageKind::Information, QStringLiteral("dblFormaPagtoSis"));
    // Plan 1 is "Nenhum": it must have no rows, and it leaves here because a sum of 0 would
    // otherwise be compared with the invoice total below.
    if (ctx.idParcela == 1) {
        if (!parcelas.isEmpty())
            return falha(QStringLiteral("Para o tipo de parcelamento \"Nenhum\" não é permitido gravar parcelas."),
                         MessageKind::Information, QStringLiteral("dblParcelamento"));
        return std::nullopt;
    }
    const QDate emissao = data(cab, "DT_EMISSAO");
    Currency soma;
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        // An empty due date reads as an invalid QDate, which sorts before a valid one, so it is
        // refused as well when the issue date is filled in. The return leaves the cursor on the
        // instalment at fault.
        if (data(parcelas, "DT_VENCTO") < emissao)
            return falha(QStringLiteral("Data de parcela menor que a data de emissão da nota."),
                         MessageKind::Warning, QStringLiteral("DBGridFatura"));
        soma += moeda(parcelas, "VLR_CTAPAG");
    }
    parcelas.first();
    // The comparison is exact: three instalments of 33.33 make 99.99 and differ from 100.00. With
    // bNotaFiscal the save then stops outright, with use "M" and no payments entered it stops too,
    // and otherwise the user may accept the difference.
    if (soma != moeda(cab, "VLR_TOTAL")) {
        if (dados.estado.bNotaFiscal) {
            shared::MostraMensagem(QStringLiteral("O valor total da nota é diferente do total das parcelas. "),
                                   MessageKind::Information);
            return falha(QString());
        }
        if (ctx.utilizacaoFormaPagamento == QLatin1String("M") && dados.cdsPagamentos().isEmpty()) {
            shared::MostraMensagem(QStringLiteral("Verificamos que você informou a opção de Múltiplas formas de "
                                                  "pagamento, e não informou os pagamentos."),
                                   MessageKind::Information);
            return falha(QString());
        }
        // No is a refusal that also sets refazParcelas, so the caller can tell it from the other
        // stops.
        if (!pergunta(
                QStringLiteral("O valor total da nota é diferente do total das parcelas. Deseja prosseguir?"),
                QStringLiteral("Atenção"))) {
            auto r = falha(QString(), MessageKind::Information, QStringLiteral("KvDBEditTotalProd"));
            r.refazParcelas = true;
            return r;
        }
    }
    return std::nullopt;
}

// An item without its ICMS CST (checked when CONFERIR_ITENS_SEM_CST_ICMS is "S"): Yes stops the save on that
// item so that it is adjusted first; No goes on.
std::optional<TResultadoConferenciaNFCompra> confereCstIcms(TDadosNFCompra &dados, Connection &conexao)
{
    if (shared::LeParametro(conexao, QStringLiteral("CONFERIR_ITENS_SEM_CST_ICMS")).trimmed() !=
        QLatin1String("S"))
        return std::nullopt;
    auto &itens = dados.cdsNFC_Item;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (!texto(itens, "CST").trimmed().isEmpty())
            continue;
        // One question covers the whole invoice: No leaves the loop at the first item without CST,
        // while Yes returns before the cursor is reset and so stays on that item.
        if (pergunta(QStringLiteral(
                         "Há iten(s) sem CST ICMS preenchido(s), deseja ajustar antes de finalizar a NF?"),
                     QStringLiteral("Atenção")))
            return falha(QString(), MessageKind::Information, QStringLiteral("DBGridItens"));
        break;
    }
    itens.first();
    return std::nullopt;
}

// CST IPI above 49 on an entry becomes "49" (asked when SOLICITAR_ATUALIZACAO_CST_49 is "S").
std::optional<TResultadoConferenciaNFCompra> confereCstIpi(TDadosNFCompra &dados, Connection &conexao)
{
    auto &itens = dados.cdsNFC_Item;
    const bool solicita = shared::LeParametro(conexao, QStringLiteral("SOLICITAR_ATUALIZACAO_CST_49")) ==
                          QLatin1String("S");
    bool alterou = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (inteiroDoTexto(texto(itens, "CST_IPI")) <= 49)
            continue;
        // Without the parameter the change is made with no question. With it, No skips only this
        // item and the next one above 49 asks again: for 50, 99, 50 answered No then Yes, the
        // result is 50, 49, 49.
        if (solicita &&
            !pergunta(QStringLiteral("Foram identificados lançamentos de CST IPI incompatível com entrada! "
                                     "Alterar para o CST IPI 49 - Outras Entradas?"),
                      QStringLiteral("Atenção")))
            continue;
        // This item and every later one above 49.
        const int rec = itens.recNo();
        for (; !itens.eof(); itens.next()) {
            if (inteiroDoTexto(texto(itens, "CST_IPI")) > 49) {
                itens.edit();
                itens.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("49"));
                itens.post();
            }
        }
        itens.setRecNo(rec);
        alterou = true;
        break;
    }
    itens.first();
    // The items are already changed when the save stops here. On the next attempt the converted
    // ones pass, and an item declined before is asked about again. Without the parameter the save
    // goes on with the new codes.
    if (alterou && solicita)
        return falha(QStringLiteral("Campos alterados. Verifique com sua contabilidade os códigos corretos e "
                                    "efetue o ajuste!"),
                     MessageKind::Information);
    return std::nullopt;
}

// The cost question of an alteration: asked when the products, ICMS, IPI, ICMS-ST, expenses or freight
// totals differ from what is stored, or the freight mode does (the plan not "Nenhum"); asked again when
// the stored plan was "Nenhum" and another is chosen. Answers whether costs are recomputed.
bool PerguntaAtualizaCusto(TDadosNFCompra &dados, Connection &conexao, const TContextoGravacaoNFCompra &ctx)
{
    auto &cab = dados.CDSNFCOMPRA();
    // Reads the purchase as stored, in one row of sums. Columns 0 to 5 have to keep the order of
    // the header fields compared below; 6 is the freight mode and 7 the plan. The sums hold as
    // long as an item has at most one row in each tax table, since a second would count the item's
    // own amounts twice.
    Query q(conexao,
            QStringLiteral(
                "select sum(iif(E.ID_TIPOITEM = 9, 0, coalesce(I.VLR_TOTAL, 0))), sum(coalesce(ICM.VLR_ICMS, 0)), "
                "sum(coalesce(IPI.VLR_IPI, 0)), sum(coalesce(ST.VLR_ST, 0)), sum(coalesce(I.VLR_DESPESA, 0)), "
                "sum(coalesce(I.VLR_FRETE, 0)), max(N.TIPO_FRETE), max(N.ID_PARCELA) from TB_NFCOMPRA N "
                "left join TB_NFC_ITEM I on I.ID_NFCOMPRA = N.ID_NFCOMPRA "
                "left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                "left join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
                "left join TB_NFC_ITEM_ICMS ICM on ICM.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_IPI IPI on IPI.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_ST ST on ST.ID_NFCITEM = I.ID_NFCITEM where N.ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(inteiro(cab, "ID_NFCOMPRA"));
    q.open();
    if (q.eof())
        return true;
    // A purchase stored without items gives null sums, which count as 0. Both sides are rounded to
    // cents so that finer decimals do not look like a change.
    const auto gravado = [&q](int i) {
        return q.field(i).isNull() ? Currency() : q.field(i).asCurrency().rounded(2, platform::RoundingMode::HalfAwayFromZero);
    };
    bool mudou = false;
    int i = 0;
    // Once mudou is true the comparison is skipped and i stops advancing, which does no harm
    // because the loop reads no further column.
    for (const char *campo : {"VLR_TOTPROD", "VLR_ICMS", "VLR_IPI", "VLR_ICMS_ST", "VLR_DESP", "VLR_FRETE"})
        mudou = mudou || moeda(cab, campo).rounded(2, platform::RoundingMode::HalfAwayFromZero) != gravado(i++);
    mudou = mudou || texto(cab, "TIPO_FRETE") != q.field(6).asString();
    const int planoGravado = int(q.field(7).asInteger());
    // From here on this name hides the field reader texto, so field reads with it have to stay
    // above.
    const QString texto = QStringLiteral("Deseja atualizar o custo e custo médio dos itens?");
    bool atualiza = false;
    if (mudou && ctx.idParcela != 1)
        atualiza = pergunta(texto, QStringLiteral("Atenção"));
    // This question can follow the first, and its answer replaces the earlier one: with stored
    // plan 1, new plan 3 and changed totals, Yes then No ends as No.
    if (planoGravado == 1 && ctx.idParcela != planoGravado)
        atualiza = pergunta(texto, QStringLiteral("Atenção"));
    return atualiza;
}

} // namespace

// Returns the first refusal met, or a result r with the sale series and the cost answers. The
// identifying header fields are checked first, before the questions and queries that build on
// them; hoje is the reference for the date limits.
TResultadoConferenciaNFCompra ConfereNFCompra(TDadosNFCompra &dados, Connection &conexao,
                                              const TContextoGravacaoNFCompra &ctx, const QDate &hoje)
{
    auto &cab = dados.CDSNFCOMPRA();
    auto &itens = dados.cdsNFC_Item;
    cab.checkBrowseMode();
    itens.checkBrowseMode();
    const auto &estado = dados.estado;

    // Tag 0 is a new invoice and 1 an alteration; from 2 on the document was already saved and
    // nothing else is examined.
    if (estado.Tag >= 2)
        return falha(QStringLiteral("Não é possível gravar. \rNota fiscal já gravada anteriormente."),
                     MessageKind::Information);
    // An empty number reads as 0 and is refused like it, unless bconfirmou_emitir_nfvenda is set.
    if (!estado.bconfirmou_emitir_nfvenda && inteiro(cab, "NF_NUMERO") < 1)
        return falha(preenchido("número da nota fiscal"), MessageKind::Warning, QStringLiteral("KvDBEditNF_NUMERO"));
    if (texto(cab, "NF_SERIE").trimmed().isEmpty())
        return falha(preenchido("Série"), MessageKind::Warning, QStringLiteral("KvDBEditNF_SERIE"));
    const QString modelo = texto(cab, "NF_MODELO").trimmed();
    if (modelo.isEmpty() || modelo == QLatin1String("0"))
        return falha(preenchido("Modelo"), MessageKind::Warning, QStringLiteral("KvDBEditNF_MODELO"));
    static const QStringList kModelos = {QStringLiteral("1"),  QStringLiteral("6"),  QStringLiteral("8"),
                                         QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("55"),
                                         QStringLiteral("57"), QStringLiteral("1B"), QStringLiteral("NS")};
    // Models in the list pass without a question, in upper or lower case, so "1b" is accepted. The
    // question is put only for a new invoice.
    if (estado.Tag == 0 && !kModelos.contains(modelo, Qt::CaseInsensitive) &&
        !pergunta(QStringLiteral("Confirma a utilização do modelo %1?").arg(modelo),
                  QStringLiteral("Gravação da nota fiscal de compra")))
        return falha(QString());
    if (inteiro(cab, "ID_FORNEC") < 1)
        return falha(selecionado("fornecedor"), MessageKind::Warning, QStringLiteral("EditFornecedor"));
    // The duplicate hook is optional and skipped when not set. It comes after the number, series,
    // model and supplier checks because those are the fields by which duplicates are told.
    if (ctx.verificaDuplicada && ctx.verificaDuplicada())
        return falha(QString());

    const QDate emissao = data(cab, "DT_EMISSAO");
    const QDate entrada = data(cab, "DT_ENTRADA");
    if (entrada.isValid() && emissao.isValid() && emissao > entrada)
        return falha(QStringLiteral("A data de emissão não pode ser maior que a data de saída."),
                     MessageKind::Information, QStringLiteral("KvDBEditDtEmissao"));
    if (!purchase_form::ConfereQuantidadesLocaisItens(dados))
        return falha(QStringLiteral("Alguns produtos informados possuem controle de Locais, porém não estão com essa "
                                    "informação definida. Verifique!"),
                     MessageKind::Information);
    if (moeda(cab, "VLR_DESC") > moeda(cab, "VLR_TOTPROD"))
        return falha(QStringLiteral("Desconto maior que o total dos produtos."), MessageKind::Warning,
                     QStringLiteral("KvDBEditTotalProd"));
    if (moeda(cab, "VLR_TOTAL") <= Currency() && moeda(cab, "VLR_ICMS") <= Currency() &&
        !estado.bconfirmou_emitir_nfvenda && !itens.isEmpty()) {
        const QString d = texto(itens, "DESCRICAO").trimmed().toUpper();
        if (d == QLatin1String("COMPLEMENTO DE ICMS") || d == QLatin1String("CREDITO DE ICMS"))
            return falha(QStringLiteral("Devem ser informados os campos de Base de Cálculo do ICMS e Valor do ICMS"),
                         MessageKind::Information, QStringLiteral("KvDBEditBaseICMS"));
    }
    // Exactly 999999999 still passes; 999999999.01 does not.
    if (moeda(cab, "VLR_TOTAL") > Currency(999999999))
        return falha(QStringLiteral("Valor total da nota inválido."), MessageKind::Warning,
                     QStringLiteral("KvDBEditTotalProd"));
    // Only nature "F" has billing to check. A filled optional is the refusal to hand on and an
    // empty one means go on, a pattern the later helper checks share.
    if (ctx.gfrNatureza == QLatin1String("F"))
        if (auto r = confereFaturamento(dados, ctx))
            return *r;
    if (emissao.isValid() && emissao > hoje)
        return falha(QStringLiteral("Data maior que a atual.(%1)").arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                     MessageKind::Information, QStringLiteral("KvDBEditDtEmissao"));
    // Worked out once, as both the returned lots and the origin of the return are checked with it.
    const bool devolucao = shared::CfopEhDevolucao(conexao, nullptr, estado.EditCFOP);
    if (auto r = ConfereLotesDevolvidos(dados, conexao, devolucao))
        return *r;
    if (auto r = confereCstIcms(dados, conexao))
        return *r;
    if (auto r = confereCstIpi(dados, conexao))
        return *r;

    // Every item's stock quantity and unit cost must be computable: a quantity or converter of 0 stops.
    for (const auto &linha : dados.LinhasCompra()) {
        if (linha.ID_IDENTIFICADOR < 1)
            continue;
        if (linha.QTD_ITEM.isZero() || linha.CONVERSOR.isZero()) {
            // The loop runs over a list, not the dataset, so the item dataset is moved to the
            // failing line before DESCRICAO is read; otherwise the message could name another
            // item.
            itens.locate(QStringLiteral("NUM_ITEM"), linha.NUM_ITEM);
            return falha(QStringLiteral("Quantidade ou conversor igual a zero no item: %1.")
                             .arg(texto(itens, "DESCRICAO").trimmed()),
                         MessageKind::Information, QStringLiteral("DBGridItens"));
        }
    }

    if (entrada.isValid()) {
        // The entry date may lie from 365 days back up to today, both ends included; an empty one
        // is not checked.
        if (entrada < hoje.addDays(-365))
            return falha(QStringLiteral("Data menor que a permitida (365 dia(s))"), MessageKind::Warning,
                         QStringLiteral("KvDBEditDtEntrada"));
        if (entrada > hoje)
            return falha(QStringLiteral("Data maior que a permitida"), MessageKind::Warning,
                         QStringLiteral("KvDBEditDtEntrada"));
    }
    if (estado.ComboBoxFrete.trimmed().isEmpty())
        return falha(selecionado("Frete"), MessageKind::Information, QStringLiteral("ComboBoxFrete"));

    // The rural producer's document.
    const QString prNumero = texto(cab, "PR_NF_NUMERO").trimmed();
    const QString prSerie = texto(cab, "PR_NF_SERIE").trimmed();
    const QString prModelo = texto(cab, "PR_NF_MODELO").trimmed();
    const QString prAnoMes = texto(cab, "PR_ANO_MES").trimmed();
    if (!prNumero.isEmpty()) {
        // A producer number requires a supplier whose state registration starts with "PR", in
        // either case, and then the other three fields. A lone "/" in PR_ANO_MES counts as empty.
        if (!ctx.ieFornecedor.trimmed().toUpper().startsWith(QLatin1String("PR")))
            return falha(QStringLiteral("Inscrição estadual não é de produtor rural (PR).\rNão é possível gravar "
                                        "os dados de produtor rural."));
        if (prSerie.isEmpty() || prModelo.isEmpty() || prAnoMes.isEmpty() || prAnoMes == QLatin1String("/"))
            return falha(QStringLiteral("Informe todos os campos do documento fiscal do produtor rural."));
    }
    // This check and the next stand outside the number test, so a series or model typed without a
    // number is checked too.
    if (!prSerie.isEmpty() && prSerie.size() > 3)
        return falha(QStringLiteral("Série do Produtor Rural deve ter 3 dígitos numéricos."),
                     MessageKind::Warning, QStringLiteral("dbedtPR_NF_SERIE"));
    // A model of "4" fails by its length and "00" by its value.
    if (!prModelo.isEmpty() && (prModelo.size() != 2 || inteiroDoTexto(prModelo) == 0))
        return falha(QStringLiteral("Modelo do Produtor Rural deve ter 2 dígitos numéricos."),
                     MessageKind::Warning, QStringLiteral("dbedtPR_NF_MODELO"));

    // Serials of the products kept by serial, for items that move stock.
    auto &seriais = dados.CDSNFC_SERIAL;
    for (itens.first(); !itens.eof(); itens.next()) {
        const int ident = inteiro(itens, "ID_IDENTIFICADOR");
        if (ident < 1)
            continue;
        Query q(conexao, QStringLiteral("select E.GRADE_SERIE from TB_EST_PRODUTO P "
                                     "join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = P.ID_IDENTIFICADOR "
                                     "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                                     "where P.ID_IDENTIFICADOR = :ID"));
        q.param(QStringLiteral("ID")).setInteger(ident);
        q.open();
        // A product counts as kept by serial only when GRADE_SERIE is exactly "S"; with no row or
        // a null the item is passed over.
        if (q.eof() || q.field(0).isNull() || q.field(0).asString() != QLatin1String("S"))
            continue;
        // The item's own CFOP decides, so one invoice can mix items that need a serial with items
        // that do not.
        if (shared::TipoBaixaEstoqueCFOP(texto(itens, "CFOP"), conexao) != QLatin1String("S"))
            continue;
        const int num = inteiro(itens, "NUM_ITEM");
        bool tem = false;
        // One serial row with the same NUM_ITEM satisfies the item, and the search stops there.
        for (seriais.first(); !seriais.eof() && !tem; seriais.next())
            tem = inteiro(seriais, "NUM_ITEM") == num;
        if (!tem)
            return falha(QStringLiteral("Serial não selecionado para o item: %1.").arg(texto(itens, "DESCRICAO")),
                         MessageKind::Information);
    }
    itens.first();

    // r is both the success result and the carrier of serieVenda: ConfereSerieVenda receives it,
    // and the access key and document checks read r.serieVenda afterwards, so this order has to
    // stay.
    TResultadoConferenciaNFCompra r;
    if (auto f = ConfereOrigemDevolucao(dados, ctx, devolucao))
        return *f;
    if (auto f = ConfereSerieVenda(dados, conexao, ctx, r))
        return *f;
    if (auto f = ConfereChaveAcesso(dados, r.serieVenda))
        return *f;
    // Each complementary text fits its 2500 characters.
    for (const char *campo : {"INF_COMP_FIXA", "INF_COMP_EDIT"})
        if (texto(cab, campo).size() > 2500)
            return falha(QStringLiteral("Informações complementares com tamanho total maior que o tamanho permitido: "
                                        "2500 caracteres."),
                         MessageKind::Information);
    // Plan 1, "Nenhum", has no instalments, so it is let through without a chart account.
    if (ctx.idParcela != 1 && ctx.idPlanoContas < 1 && ctx.gfrNatureza == QLatin1String("F"))
        return falha(selecionado("Plano de Contas"), MessageKind::Information, QStringLiteral("dblPlanoContas"));
    // This one only informs; the save goes on without the key.
    if (modelo == QLatin1String("57") && texto(cab, "NFE_ORIGEM").trimmed().isEmpty())
        shared::MostraMensagem(QStringLiteral("A chave de acesso deve ser preenchida para o modelo 57 (CTe)."),
                               MessageKind::Information);
    if (auto f = ConfereDocumentoParte(dados, ctx, r.serieVenda))
        return *f;
    if (auto f = ConfereCentrosCustos(dados, conexao, ctx))
        return *f;
    // Nothing after this point refuses the save, so the cost questions are put only for an
    // alteration that has passed the checks above.
    if (estado.Tag == 1) {
        r.atualizaCusto = PerguntaAtualizaCusto(dados, conexao, ctx);
        // The freight bill linked to this purchase (its answer depends only on committed rows).
        if (ctx.idTransportadora > 0) {
            Query q(conexao, QStringLiteral("select first 1 1 from TB_NFCOMPRA_VINCULO where ID_NFORIGEM = :ID"));
            q.param(QStringLiteral("ID")).setInteger(inteiro(cab, "ID_NFCOMPRA"));
            q.open();
            // The question is asked only if a linked row exists; otherwise the flag is false.
            r.atualizaCustoFrete =
                !q.eof() && pergunta(QStringLiteral("Deseja atualizar o custo dos produtos com os valores relativos a "
                                                    "nota de conhecimento de frete vinculada a essa nota?"),
                                     QStringLiteral("Atenção!"));
        }
    }
    return r;
}

} // namespace tavil::backoffice::purchase_save
