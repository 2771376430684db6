// The items of a recorded sale: each line of the sale's dataset made the item of the value with the till's
// tax rules (ICMS, ST, FCP, ISS, PIS, COFINS, the internal FCP share, relief and its note, commission), its
// batches, serials and the documents it came from, written by TGravaItensVenda; then the product's last sale,
// the stock locations, the kits and the settled shipment's receivable.
#include <algorithm>
#include <memory>

#include "platform/dataset/provider.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/recording/nfce_gravacao_apoio.h"
#include "pos/sale/recording/nfce_gravacao_impl.h"
#include "pos/sale_data/grava_itens_venda.h"
#include "pos/station/emitente.h"
#include "shared/persistence/parameters/document_routines.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/taxes/tax_codes.h"

namespace tavil::pos::nfce {

using namespace apoio;
using platform::db::Query;

namespace {

// Drops the first character of the CST, the origin of the goods, and keeps the two of the tax
// situation: "060" gives "60". The comparisons below rely on the three-character form.
QString cst2(const QString &cst)
{
    return cst.mid(1, 2);
}

} // namespace

// Walks the sale's lines once, computes each line's values, has the writer record them and uses
// the returned row id for the rows that hang on the item. The sale id and the parameters must
// already be loaded. Errors are not caught here, so they leave through the caller, who owns the
// transaction.
void TfrmNFCeGravacao::Impl::GravaItens()
{
    ClientDataSet &p = f.cdsProdutos;
    const QDate hoje = f.agora().date();

    // The salesperson's rates by kind.
    QHash<int, Currency> comissoes;
    {
        // Rates are keyed by ID_COMISSAO and looked up further down with 1, 2 or 3. If a kind
        // comes twice the last row read wins, and a kind without a row gives a zero rate.
        Query q(
            f.m_conexao,
            QStringLiteral("select POR_COMISSAO, ID_COMISSAO from V_FUNC_COMISSAO where ID_FUNCIONARIO = :F"),
            &t);
        q.param(QStringLiteral("F")).setInteger(Inteiro(f.cdsNota, QStringLiteral("ID_VENDEDOR")));
        for (q.open(); !q.eof(); q.next())
            comissoes.insert(q.field(1).asInteger(), q.field(0).asCurrency());
    }
    // A sale holding a CFOP 5949 shipment of the NFC-e decree's benefit keeps every item's own benefit code;
    // otherwise the benefit table decides. Any item of the sale counts, wherever the cursor stands.
    const bool remessaBeneficiada = shared::RemessaCFOP5949Beneficiada(p);
    // Declared before the dataset that uses it, so it is destroyed after it.
    platform::dataset::Provider dsp(f.m_conexao);
    ClientDataSet beneficios;
    // The table is read once, before the loop, and only when it will be consulted; in the other
    // case the benefit routine receives a null pointer instead.
    if (!remessaBeneficiada) {
        dsp.query().setTransaction(&t);
        dsp.query().setSql(QStringLiteral("select * from TB_COD_BENEFICIO"));
        beneficios.setProvider(&dsp);
        beneficios.open();
    }

    const TImpostosProduto impostos(&f.m_conexao, QString(), QString(), &t);

    // An empty sale is refilled from the backup rows before anything is walked. Values are copied
    // by column position, so both datasets need the same field order. The flag is cleared only
    // once rows were actually loaded, which keeps the refill from happening twice.
    if (f.UtilizaBackupItens && p.isEmpty()) {
        ClientDataSet &b = f.cdsProdutosCloneBackupContingencia;
        if (!b.isEmpty()) {
            std::vector<QVector<QVariant>> linhas;
            for (int r = 0; r < b.recordCount(); ++r) {
                QVector<QVariant> l(b.fieldCount());
                for (int c = 0; c < b.fieldCount(); ++c)
                    l[c] = b.valueAt(r, c);
                linhas.push_back(l);
            }
            p.loadRows(linhas);
            f.UtilizaBackupItens = false;
        }
    }

    TGravaItensVenda gravador(t, id, hoje);
    // The payment kinds belong to the whole sale, so they are tested once here and serve the
    // commission of every line.
    const bool prazo = f.TemFormaPagamento(5);
    const bool cartao = f.TemFormaPagamento(3) || f.TemFormaPagamento(4);
    const bool simples = TEmitente::SIMPLES;
    const QString uf = TEmitente::UF.trimmed().toUpper();

    // A pending edit has to be settled before the cursor moves. The walk does not restore the row:
    // the cursor ends past the last line.
    p.checkBrowseMode();
    for (p.first(); !p.eof(); p.next()) {
        // These three read whatever row the cursor is on, so nothing inside the loop may move `p`
        // before the line is finished.
        const auto tx = [&](const char *c) { return Texto(p, QString::fromLatin1(c)); };
        const auto vl = [&](const char *c) { return Valor(p, QString::fromLatin1(c)); };
        const auto in = [&](const char *c) { return Inteiro(p, QString::fromLatin1(c)); };
        const int numItem = int(in("Num_Item"));
        const bool servico = in("ID_TIPOITEM") == 9;
        QString cfop = tx("CFOP").trimmed();
        // A line without a CFOP gets one by its kind: 5933 for a service (item type 9), 5102 for
        // goods.
        if (cfop.isEmpty())
            cfop = servico ? QStringLiteral("5933") : QStringLiteral("5102");
        const QString cst = tx("CST");
        const QString sit = cst2(cst);
        const Currency qtd = vl("QTD_ITEM"), unit = vl("VLR_UNIT"), desc = vl("VLR_DESC");
        // The gross is rounded before the discount comes off: 1.5 x 3.33 = 4.995 becomes 5.00, and
        // a discount of 0.50 leaves 4.50 as the net.
        const Currency total = Arred2(qtd * unit);
        const Currency liquido = total - desc;

        // ICMS relief on the item row.
        QVariant motivoDeso, vlrDeso;
        const Currency desone = Arred2(vl("VLR_ICMS_DESONE"));
        // The reason set in the parameter wins over the line's own: with 9 in the parameter and 3
        // on the line, 9 is recorded. Without any reason, or without a positive amount, both
        // variants stay invalid and the item carries no relief.
        const auto desoneracao = [&](const QString &parametro) {
            const QString motivo = parametros.value(parametro);
            const QString proprio =
                Nulo(p, QStringLiteral("ID_MOTIVO_DESO")) ? QString() : QString::number(in("ID_MOTIVO_DESO"));
            if ((!motivo.isEmpty() || !proprio.isEmpty()) && desone > Currency()) {
                motivoDeso = (motivo.isEmpty() ? proprio : motivo).toInt();
                vlrDeso = QVariant::fromValue(desone);
            }
        };
        // Only these three situations reach the relief; for any other CST an amount on the line is
        // not recorded as relief.
        if (sit == QStringLiteral("20"))
            desoneracao(QStringLiteral("NFCE_DESONERACAO_CST20"));
        else if (sit == QStringLiteral("40") || sit == QStringLiteral("41"))
            desoneracao(QStringLiteral("NFCE_DESONERACAO_CST4041"));

        TItemVendaPdv item;
        item.numero = numItem;
        item.idIdentificador = int(in("ID_IDENTIF"));
        item.quantidade = qtd;
        item.unidade = tx("UNI_MEDIDA");
        item.unitario = unit;
        item.total = total;
        // The promotion's discount is part of the item's discount and is also kept apart: 2.00 on
        // the line plus 0.50 of promotion gives 2.50 here and 0.50 in the next field.
        item.desconto = Arred2(desc + vl("VLR_DESC_SCANN"));
        item.descontoPromocao = vl("VLR_DESC_SCANN");
        item.frete = vl("VLR_FRETE");
        item.seguro = vl("VLR_SEGURO");
        item.despesas = vl("VLR_DESPESAS");
        item.custo = vl("PRC_CUSTO");
        item.custoMedio = vl("PRC_MEDIO");
        item.cf = tx("CF");
        item.cfop = cfop;
        item.csosn = tx("CSOSN");
        item.referencia = tx("REFERENCIA");
        item.idTabelaPreco = int(in("ID_TAB_PRECO"));
        // The approximate taxes are taken on the net, after the discount: 18% of 4.50 gives 0.81.
        item.tributosAproximados = vl("ALIQ_TOTTRIB") * liquido / Currency(100);
        item.tributosFederais = vl("ALIQ_TRIB_FED") * liquido / Currency(100);
        item.tributosEstaduais = vl("ALIQ_TRIB_EST") * liquido / Currency(100);
        item.tributosMunicipais = vl("ALIQ_TRIB_MUN") * liquido / Currency(100);
        if (motivoDeso.isValid()) {
            item.motivoDesoneracao = int(motivoDeso.toLongLong());
            item.icmsDesonerado = vlrDeso.value<Currency>();
        }
        item.codigoPromocao = int(in("CODPROMOSCANNTECH"));
        item.comprovanteTroca = tx("IMP_COMP_TROCA") == QStringLiteral("S");
        if (vl("QTD_ATACADO_ITEM") > Currency()) {
            item.quantidadeAtacado = vl("QTD_ATACADO_ITEM");
            item.tipoPrecoAtacado = int(in("TP_PRC_ATACADO"));
        }
        item.idContaReceberRemessa = int(in("ID_CTAREC_NFCE5949"));

        // Declared outside the branches because the PIS/COFINS base and the internal FCP read them
        // later; a service leaves both at zero.
        Currency bcICMS, vlrICMS;
        if (servico) {
            const Currency base = Arred2(unit * qtd - desc);
            // BC_ISS is the percentage of the net that is taxed: a net of 100.00 at 60% gives a
            // base of 60.00, and a rate of 5% an ISS of 3.00.
            const Currency bcISS = base * vl("BC_ISS") / Currency(100);
            item.iss = TIssItemVendaPdv{vl("ALI_ISS"), bcISS, vl("ALI_ISS") / Currency(100) * bcISS};
        } else {
            if (desone > Currency())
                item.observacao = tx("INFCOMPLEMENTAR");
            // A null MVA means no ST group at all, whereas a recorded zero still creates one.
            if (!Nulo(p, QStringLiteral("MVA")))
                item.substituicao =
                    TSubstituicaoItemVendaPdv{vl("MVA"), impostos.VerificaBaseICMS_ST(tx("ID_CTI_CFE"))};
            const Currency porBC = impostos.VerificaBaseICMS(tx("ID_CTI_CFE"));
            const QString beneficio = shared::DefineCodigoBeneficio(
                remessaBeneficiada ? nullptr : &beneficios, cst, cfop, tx("COD_BENEF"), tx("COD_BENEF_CFE"),
                int(in("COD_BENEF_CFOP")), QStringLiteral("9"));
            // The base grows by the charges whose flags are on, loses the discount unless it is
            // conditional, and is reduced last. For 2 x 50.00 with 10.00 of freight included and
            // 5.00 of discount it is 105.00; at 80% the reduced base is 84.00, and 18% gives an
            // ICMS of 15.12.
            Currency base = Arred2(unit * qtd);
            if (flag("BASE_OUTRAS_DESP"))
                base = Arred2(base + vl("VLR_DESPESAS"));
            if (flag("BASE_FRETE"))
                base = Arred2(base + vl("VLR_FRETE"));
            if (flag("BASE_SEGURO"))
                base = Arred2(base + vl("VLR_SEGURO"));
            if (!flag("NFV_DESCONTO_CONDICIONAL"))
                base = Arred2(base - desc);
            bcICMS = Arred2(base * porBC / Currency(100));
            // A line whose ICMS was withheld earlier (CST 60) has none of its own.
            vlrICMS =
                sit == QLatin1String("60") ? Currency() : Arred2(vl("ALI_ICM") * bcICMS / Currency(100));
            item.icms = TIcmsItemVendaPdv{cst, vl("ALI_ICM"), porBC, bcICMS, vlrICMS, beneficio};
            const QString csosn = tx("CSOSN").trimmed();
            static const QStringList kSemFCP = {QStringLiteral("101"), QStringLiteral("102"),
                                                QStringLiteral("103"), QStringLiteral("300"),
                                                QStringLiteral("400")};
            // For a Simples issuer the listed CSOSN codes leave the FCP group unset. In the other
            // cases the group exists, with zeros when the CST is not among those that carry FCP.
            if (!simples || !kSemFCP.contains(csosn)) {
                static const QStringList kComFCP = {QStringLiteral("00"), QStringLiteral("10"),
                                                    QStringLiteral("20"), QStringLiteral("51"),
                                                    QStringLiteral("70"), QStringLiteral("90")};
                TFcpItemVendaPdv fcp;
                if (kComFCP.contains(sit)) {
                    const QString ctiFCP = tx("ID_CTI_FCP").trimmed();
                    fcp.percentual = impostos.VerificaAliquota(ctiFCP, false);
                    // No FCP tax code means no base; CST 00 takes the whole ICMS base; the others
                    // take a percentage of it. With CST 20, an ICMS base of 100.00 at 70% gives
                    // 70.00, and 2% of that is 1.40.
                    fcp.base = ctiFCP.isEmpty() ? Currency()
                               : sit == QStringLiteral("00")
                                   ? bcICMS
                                   : impostos.VerificaBaseICMS(ctiFCP) * bcICMS / Currency(100);
                    fcp.valor = fcp.base * fcp.percentual / Currency(100);
                    if (fcp.valor < Currency())
                        fcp.valor = Currency();
                }
                item.fcp = fcp;
            }
        }

        // PIS and COFINS: the PIS CST decides for both whether the base is zeroed.
        const bool zera =
            flag("NFCE_ZERAR_BC_PIS_COFINS_05") && tx("CST_PIS").trimmed() == QStringLiteral("05");
        // Freight, insurance and expenses always enter here, without the flags that govern the
        // ICMS base.
        Currency basePC = Arred2(unit * qtd - desc + vl("VLR_FRETE") + vl("VLR_SEGURO") + vl("VLR_DESPESAS"));
        // Needs the ICMS computed above. A Simples issuer deducts it only with CSOSN 900. In the
        // example of the ICMS base, 105.00 less 15.12 leaves 89.88, and a PIS of 1.65% gives 1.48.
        if (!servico && flag("NFE_EXCLUIR_VLRICMS_PISCOFINS") && vlrICMS > Currency() &&
            (!simples || tx("CSOSN").trimmed() == QStringLiteral("900")))
            basePC -= vlrICMS;
        const auto contribuicao = [&](const char *aliq, const char *cstCampo,
                                      std::optional<TContribuicaoItemVendaPdv> &grupo) {
            // A line without this CST keeps the group unset. When the base is zeroed the group is
            // still written, with its CST and rate but zero percentage, base and value.
            if (tx(cstCampo).trimmed().isEmpty())
                return;
            grupo = TContribuicaoItemVendaPdv{tx(cstCampo), vl(aliq), zera ? Currency() : Currency(100),
                                              zera ? Currency() : Arred2(basePC),
                                              zera ? Currency() : Arred2(vl(aliq) * basePC / Currency(100))};
        };
        contribuicao("ALIQ_COFINS", "CST_COFINS", item.cofins);
        contribuicao("ALIQ_PIS", "CST_PIS", item.pis);

        // Commission: the line's own rate, else the salesperson's for the kind of sale.
        const int tipoComissao = cartao ? 3 : prazo ? 2 : 1;
        // The test is for null, not zero: a line recorded with a rate of 0 earns no commission and
        // does not fall back to the salesperson's.
        item.comissao =
            Nulo(p, QStringLiteral("POR_COMISSAO")) ? comissoes.value(tipoComissao) : vl("POR_COMISSAO");

        // Batches and serials of this item leave the open sale (those of other items stay for them).
        item.lotes = f.Aberta.lotesSeriais.LotesDoItem(numItem);
        // Both lists must be taken before the removal on the next line, which works by the same
        // item number.
        item.seriais = f.Aberta.lotesSeriais.SeriaisDoItem(numItem);
        f.Aberta.lotesSeriais.RetiraDoItem(numItem);

        // The state is part of a column name, which cannot be bound, so UFValida must accept it
        // before the text is built.
        if (flag("CALCULA_FCP_INTERNO") && !servico && UFValida(uf)) {
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select tx.UF_%1 from TB_ESTOQUE e join TB_TAXA_UF tx on tx.ID_CTI = e.ID_CTI_FCP "
                        "where e.ID_ESTOQUE = :E")
                        .arg(uf),
                    &t);
            q.param(QStringLiteral("E")).setInteger(in("ID_ESTOQUE"));
            q.open();
            const Currency taxa = q.eof() ? Currency() : q.field(0).asCurrency();
            const Currency valor = Arred2(bcICMS * taxa / Currency(100));
            // Both must be positive: 2% of 84.00 records 1.68, but 2% of 0.20 rounds to 0.00 and
            // records nothing.
            if (taxa > Currency() && valor > Currency())
                item.fcpInterno = TFcpInternoItemVendaPdv{taxa, valor};
        }
        if (vl("PRC_ORIGINAL") > Currency())
            item.precoAtacado = TPrecoAtacadoItemVendaPdv{vl("PRC_ORIGINAL"), vl("DESC_ORIGINAL")};

        const QString itensPV = tx("ID_ITENSPREVENDA").trimmed();
        if (!itensPV.isEmpty()) {
            // The pre-sale items named that exist, each once.
            for (const QString &s : itensPV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qint64 v = s.trimmed().toLongLong(&ok);
                // Pieces that are not numbers and repeated ids are skipped: "12, 7,12,x" ends as 7
                // and 12 after the sort, provided both rows exist.
                if (!ok || item.itensPreVenda.contains(int(v)))
                    continue;
                Query q(f.m_conexao,
                        QStringLiteral("select ID_ITEMPREV from TB_PREVENDA_ITEM where ID_ITEMPREV = :I"),
                        &t);
                q.param(QStringLiteral("I")).setInteger(v);
                q.open();
                if (!q.eof())
                    item.itensPreVenda << int(v);
            }
            std::sort(item.itensPreVenda.begin(), item.itensPreVenda.end());
        }
        // Negative ids become 0, as does a missing or null field.
        item.idItemPedido = std::max(0, int(in("ID_ITEMPEDIDO")));
        item.idItemOs = std::max(0, int(in("ID_ITEMOS")));

        // The item's row must exist before the statements below: the stock locations are tied to
        // the id returned here.
        const int idItem = gravador.Grava(item);
        item.id = idItem;
        // Sorted after the writing, so the order affects only the copy kept in m_venda, not what
        // the writer received.
        std::sort(item.seriais.begin(), item.seriais.end());
        std::sort(item.lotes.begin(), item.lotes.end(),
                  [](const TLoteItemVendaPdv &a, const TLoteItemVendaPdv &b) { return a.idLote < b.idLote; });
        f.m_venda.itens.push_back(item);

        // The date only moves forward: a product already sold today, or holding a later date, is
        // left untouched, so further lines of the same product change nothing.
        Executa(
            t,
            QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :ULT_VENDA where ID_ESTOQUE = :ID_ESTOQUE and "
                           "(ULT_VENDA is null or ULT_VENDA < :ULT_VENDA)"),
            [&](Query &q) {
                q.param(QStringLiteral("ULT_VENDA")).setDate(hoje);
                q.param(QStringLiteral("ID_ESTOQUE")).setInteger(in("ID_ESTOQUE"));
            });

        // Stock locations of this item, written from a copy of the entries (the form keeps them as rung up).
        if (f.prodLocais && !f.prodLocais->produtoLocais.empty()) {
            shared::TProdutoLocais locais(&f.m_conexao, &t);
            locais.docVinculado = f.prodLocais->docVinculado;
            locais.idFuncionario = f.prodLocais->idFuncionario;
            // Each entry is cloned, not just its pointer, because sharing the pointers would let a
            // change made while writing reach the form's entries.
            for (const auto &e : f.prodLocais->produtoLocais)
                locais.produtoLocais.push_back(std::make_shared<shared::TProdutoLocal>(*e));
            shared::GravaLocaisDoDocumento(locais, numItem, idItem);
        }

        if (in("ID_KIT") > 0) {
            // Several lines can belong to one kit, which needs a single row per sale. The query
            // runs in the same transaction, so it sees the row inserted for an earlier line.
            Query q(
                f.m_conexao,
                QStringLiteral("select ID_NFVENDA from TB_NFVENDA_KIT where ID_NFVENDA = :V and ID_KIT = :K"),
                &t);
            q.param(QStringLiteral("V")).setInteger(id);
            q.param(QStringLiteral("K")).setInteger(in("ID_KIT"));
            q.open();
            if (q.eof())
                Executa(t, QStringLiteral("insert into TB_NFVENDA_KIT (ID_KIT, ID_NFVENDA) values (:K, :V)"),
                        [&](Query &i) {
                            i.param(QStringLiteral("K")).setInteger(in("ID_KIT"));
                            i.param(QStringLiteral("V")).setInteger(id);
                        });
        }
        if (in("ID_CTAREC_NFCE5949") > 0) {
            const qint64 conta = in("ID_CTAREC_NFCE5949");
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select distinct t.ID_NFVENDA from TB_NFV_CTAREC t inner join TB_NFVENDA tnf on "
                        "tnf.ID_NFVENDA = t.ID_NFVENDA where t.ID_CTAREC = :C"),
                    &t);
            q.param(QStringLiteral("C")).setInteger(conta);
            // The linked sales are collected and the query closed before the loop that writes the
            // links.
            QList<int> notas;
            for (q.open(); !q.eof(); q.next())
                notas << q.field(0).asInteger();
            q.close();
            for (int nota : notas)
                Executa(t,
                        QStringLiteral(" update or insert into TB_NFVENDA_VINCULO (ID_NFVENDA, "
                                       "ID_NFVENDA_VINCULO, FINALIDADE) "
                                       "values (:ID_NFVENDA, :ID_NF, :FINALIDADE) matching (ID_NFVENDA, "
                                       "ID_NFVENDA_VINCULO)"),
                        [&](Query &i) {
                            i.param(QStringLiteral("ID_NFVENDA")).setInteger(id);
                            i.param(QStringLiteral("ID_NF")).setInteger(nota);
                            i.param(QStringLiteral("FINALIDADE")).setString(QStringLiteral("1"));
                        });
            const int contaPlano = shared::LeParametro(f.m_conexao, QStringLiteral("CTA_BAIXA_REC")).toInt();
            const QString hora = f.agora().time().toString(QStringLiteral("HH:mm:ss"));
            // The ledger entry depends on the result: it is posted only when the settlement
            // reports that it was done, so any other outcome leaves the ledger without a movement
            // for this line.
            if (shared::LancaBaixaContaReceber(t, int(conta), hoje, hora, unit, Currency(), Currency(),
                                               Currency(), contaPlano, Currency(), QStringLiteral("B"),
                                               QString(), 0, 0) == shared::kBaixaTituloFeita)
                f.Movimentos().Lanca(contaPlano, QStringLiteral("D"),
                                     QStringLiteral("Baixa de conta NFC-e Decreto 56670/22"), unit);
        }
        // Reported last, once every statement for this line has run without an exception.
        f.etapa(TEtapaGravacaoNFCe::Item, numItem);
    }
}

} // namespace tavil::pos::nfce
