// The items of a recorded sale: each item of the open sale made the item of the value with the till's
// tax rules (ICMS, ST, FCP, ISS, PIS, COFINS, the internal FCP share, relief and its note, commission), its
// batches, serials and the documents it came from, written by TGravaItensVenda; then the product's last sale,
// the stock locations, the kits and the settled shipment's receivable.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/dataset/provider.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/sale/recording/gravacao_venda_impl.h"
#include "pos/sale_data/grava_itens_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/taxes/last_purchase_st.h"
#include "shared/routines/taxes/tax_code_rules.h"

namespace tavil::pos {

using namespace apoio;
using nfce::TImpostosProduto;
using nfce::UFValida;
using platform::db::Query;

namespace {

QString cst2(const QString &cst)
{
    return cst.mid(1, 2);
}

} // namespace

void TGravacaoVenda::Impl::GravaItens()
{
    std::vector<TItemVendaPdv> &itens = f.Aberta.itens.linhas;
    const QDate hoje = f.agora().date();

    // The salesperson's rates by kind.
    QHash<int, Currency> comissoes;
    {
        Query q(
            f.m_conexao,
            QStringLiteral("select POR_COMISSAO, ID_COMISSAO from V_FUNC_COMISSAO where ID_FUNCIONARIO = :F"),
            &t);
        q.param(QStringLiteral("F")).setInteger(f.Aberta.cabecalho.idVendedor);
        for (q.open(); !q.eof(); q.next())
            comissoes.insert(q.field(1).asInteger(), q.field(0).asCurrency());
    }
    // A sale holding a CFOP 5949 shipment of the NFC-e decree's benefit keeps every item's own benefit code;
    // otherwise the benefit table decides. Any item of the sale counts, wherever the cursor stands.
    const bool remessaBeneficiada = f.Aberta.itens.TemRemessa5949Beneficiada();
    platform::dataset::Provider dsp(f.m_conexao);
    ClientDataSet beneficios;
    if (!remessaBeneficiada) {
        dsp.query().setTransaction(&t);
        dsp.query().setSql(QStringLiteral("select * from TB_COD_BENEFICIO"));
        beneficios.setProvider(&dsp);
        beneficios.open();
    }

    const TImpostosProduto impostos(&f.m_conexao, QString(), QString(), &t);

    if (f.UtilizaBackupItens && itens.empty() && !f.Aberta.itensContingencia.empty()) {
        for (const TItemVendaPdv &l : f.Aberta.itensContingencia)
            f.Aberta.itens.Acrescenta(l);
        f.UtilizaBackupItens = false;
    }

    TGravaItensVenda gravador(t, id, hoje);
    const bool prazo = f.TemFormaPagamento(5);
    const bool cartao = f.TemFormaPagamento(3) || f.TemFormaPagamento(4);
    const bool simples = TEmitente::SIMPLES;
    // A Simples Nacional emitter of CRT 1: its documents carry each line's ICMS in the group of its CSOSN.
    const bool grupoPorCsosn =
        simples && parametros.value(QStringLiteral("EMITENTE_CRT")).trimmed() == QLatin1String("1");
    const QString uf = TEmitente::UF.trimmed().toUpper();

    for (TItemVendaPdv &aberto : itens) {
        const TItemVendaPdv &a = aberto;
        const int numItem = a.numero;
        const bool servico = a.servico();
        QString cfop = a.cfop.trimmed();
        if (cfop.isEmpty())
            cfop = servico ? QStringLiteral("5933") : QStringLiteral("5102");
        const QString cst = a.aberto.cst;
        const QString sit = cst2(cst);
        const Currency qtd = a.quantidade, unit = a.unitario;
        // The line's whole discount (its own and the promotion's), given at the counter with nothing to
        // meet later: it comes off the ICMS base (unless the store's discounts are conditional), the PIS,
        // COFINS and ISS bases. The approximate taxes are worked out on the value less the line's own
        // discount.
        const Currency desc = a.DescontoTotal();
        const Currency total = Arred2(qtd * unit);
        const Currency liquido = total - a.descontoItem;

        // ICMS relief on the item row.
        QVariant motivoDeso, vlrDeso;
        const Currency desone = Arred2(a.aberto.icmsDesonerado);
        const auto desoneracao = [&](const QString &parametro) {
            const QString motivo = parametros.value(parametro);
            const QString proprio =
                a.aberto.motivoDesoneracao ? QString::number(*a.aberto.motivoDesoneracao) : QString();
            if ((!motivo.isEmpty() || !proprio.isEmpty()) && desone > Currency()) {
                motivoDeso = (motivo.isEmpty() ? proprio : motivo).toInt();
                vlrDeso = QVariant::fromValue(desone);
            }
        };
        if (sit == QStringLiteral("20"))
            desoneracao(QStringLiteral("NFCE_DESONERACAO_CST20"));
        else if (sit == QStringLiteral("40") || sit == QStringLiteral("41"))
            desoneracao(QStringLiteral("NFCE_DESONERACAO_CST4041"));

        // The recorded item: the open item's own fields, its whole discount rounded, the taxes worked out
        // below; what only the open sale keeps stays with it.
        TItemVendaPdv item = a;
        item.aberto = {};
        item.lotes.clear();
        item.seriais.clear();
        item.total = total;
        item.descontoItem = Arred2(desc) - item.descontoPromocao;
        item.cfop = cfop;
        item.tributosAproximados = a.aberto.aliquotaTributos * liquido / Currency(100);
        item.tributosFederais = a.aberto.aliquotaFederal * liquido / Currency(100);
        item.tributosEstaduais = a.aberto.aliquotaEstadual * liquido / Currency(100);
        item.tributosMunicipais = a.aberto.aliquotaMunicipal * liquido / Currency(100);
        item.motivoDesoneracao = 0;
        item.icmsDesonerado = Currency();
        if (motivoDeso.isValid()) {
            item.motivoDesoneracao = int(motivoDeso.toLongLong());
            item.icmsDesonerado = vlrDeso.value<Currency>();
        }
        if (a.quantidadeAtacado <= Currency()) {
            item.quantidadeAtacado = Currency();
            item.tipoPrecoAtacado = 0;
        }

        Currency bcICMS, vlrICMS;
        if (servico) {
            const Currency base = Arred2(unit * qtd - desc);
            const Currency bcISS = base * a.aberto.baseIss / Currency(100);
            item.iss =
                TIssItemVendaPdv{a.aberto.aliquotaIss, bcISS, a.aberto.aliquotaIss / Currency(100) * bcISS};
        } else {
            if (desone > Currency())
                item.observacao = a.aberto.informacaoComplementar;
            if (a.aberto.mva)
                item.substituicao =
                    TSubstituicaoItemVendaPdv{*a.aberto.mva, impostos.VerificaBaseICMS_ST(a.aberto.ctiCfe)};
            // A line whose ST was withheld earlier (CST 60, CSOSN 500) keeps that ST as the product's last
            // purchase with ST gives it for the quantity sold, when the store takes it so on its invoices.
            const QString csosnRetido = a.csosn.trimmed();
            if ((simples ? csosnRetido == QLatin1String("500") : sit == QLatin1String("60")) &&
                flag("NFE_ST_ULTIMA_COMPRA_AUT")) {
                shared::TST st;
                st.ID_IDENTIFICADOR = a.idIdentificador;
                st.QTD_ITEM = qtd;
                st.UltimaST(f.m_conexao, &t);
                if (!st.B_RESULT) {
                    if (!item.substituicao)
                        item.substituicao = TSubstituicaoItemVendaPdv{
                            Currency(), impostos.VerificaBaseICMS_ST(a.aberto.ctiCfe)};
                    item.substituicao->baseRetida = Arred2(st.VLR_BC_ICMS_ST_DG);
                    item.substituicao->valorRetido = Arred2(st.VLR_ICMS_ST_DG);
                    item.substituicao->aliquotaDestino = st.ALIQ_ST_DEST;
                }
            }
            const Currency porBC = impostos.VerificaBaseICMS(a.aberto.ctiCfe);
            const QString beneficio = shared::DefineCodigoBeneficio(
                remessaBeneficiada ? nullptr : &beneficios, cst, cfop, a.aberto.codigoBeneficio,
                a.aberto.codigoBeneficioCfe, a.aberto.codigoBeneficioCfop, QStringLiteral("9"));
            Currency base = Arred2(unit * qtd);
            if (flag("BASE_OUTRAS_DESP"))
                base = Arred2(base + a.despesas);
            if (flag("BASE_FRETE"))
                base = Arred2(base + a.frete);
            if (flag("BASE_SEGURO"))
                base = Arred2(base + a.seguro);
            if (!flag("NFV_DESCONTO_CONDICIONAL"))
                base = Arred2(base - desc);
            bcICMS = Arred2(base * porBC / Currency(100));
            // The Simples codes whose ICMS is paid in the regime's single collection: no FCP of the line,
            // and, in a group chosen by CSOSN, no ICMS value.
            const QString csosn = a.csosn.trimmed();
            static const QStringList kSimplesSemIcms = {QStringLiteral("101"), QStringLiteral("102"),
                                                        QStringLiteral("103"), QStringLiteral("300"),
                                                        QStringLiteral("400")};
            const bool simplesSemIcms = simples && kSimplesSemIcms.contains(csosn);
            // A line whose ICMS was withheld earlier (CST 60) has none of its own, nor has an exempt or
            // untaxed line of the normal regime (CST 40, 41), nor a Simples line of those codes: its
            // document group carries no ICMS.
            const bool semIcmsProprio =
                sit == QLatin1String("60") ||
                (!simples && (sit == QLatin1String("40") || sit == QLatin1String("41"))) ||
                (grupoPorCsosn && simplesSemIcms);
            vlrICMS = semIcmsProprio ? Currency() : Arred2(a.aberto.aliquotaIcms * bcICMS / Currency(100));
            item.icms = TIcmsItemVendaPdv{cst, a.aberto.aliquotaIcms, porBC, bcICMS, vlrICMS, beneficio};
            if (!simplesSemIcms) {
                static const QStringList kComFCP = {QStringLiteral("00"), QStringLiteral("10"),
                                                    QStringLiteral("20"), QStringLiteral("51"),
                                                    QStringLiteral("70"), QStringLiteral("90")};
                TFcpItemVendaPdv fcp;
                if (kComFCP.contains(sit)) {
                    const QString ctiFCP = a.aberto.ctiFcp.trimmed();
                    fcp.percentual = impostos.VerificaAliquota(ctiFCP, false);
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
            flag("NFCE_ZERAR_BC_PIS_COFINS_05") && a.aberto.cstPis.trimmed() == QStringLiteral("05");
        Currency basePC = Arred2(unit * qtd - desc + a.frete + a.seguro + a.despesas);
        if (!servico && flag("NFE_EXCLUIR_VLRICMS_PISCOFINS") && vlrICMS > Currency() &&
            (!simples || a.csosn.trimmed() == QStringLiteral("900")))
            basePC -= vlrICMS;
        const auto contribuicao = [&](Currency aliq, const QString &cstGrupo,
                                      std::optional<TContribuicaoItemVendaPdv> &grupo) {
            if (cstGrupo.trimmed().isEmpty())
                return;
            grupo = TContribuicaoItemVendaPdv{cstGrupo, aliq, zera ? Currency() : Currency(100),
                                              zera ? Currency() : Arred2(basePC),
                                              zera ? Currency() : Arred2(aliq * basePC / Currency(100))};
        };
        contribuicao(a.aberto.aliquotaCofins, a.aberto.cstCofins, item.cofins);
        contribuicao(a.aberto.aliquotaPis, a.aberto.cstPis, item.pis);

        // Commission: the line's own rate, else the salesperson's for the kind of sale.
        const int tipoComissao = cartao ? 3 : prazo ? 2 : 1;
        item.comissao = a.aberto.comissao ? *a.aberto.comissao : comissoes.value(tipoComissao);

        // The item's batches and serials leave the open sale as they are written.
        item.lotes = std::exchange(aberto.lotes, {});
        item.seriais = std::exchange(aberto.seriais, {});

        if (flag("CALCULA_FCP_INTERNO") && !servico && UFValida(uf)) {
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select tx.UF_%1 from TB_ESTOQUE e join TB_TAXA_UF tx on tx.ID_CTI = e.ID_CTI_FCP "
                        "where e.ID_ESTOQUE = :E")
                        .arg(uf),
                    &t);
            q.param(QStringLiteral("E")).setInteger(a.aberto.idEstoque);
            q.open();
            const Currency taxa = q.eof() ? Currency() : q.field(0).asCurrency();
            const Currency valor = Arred2(bcICMS * taxa / Currency(100));
            if (taxa > Currency() && valor > Currency())
                item.fcpInterno = TFcpInternoItemVendaPdv{taxa, valor};
        }
        if (a.aberto.precoOriginal > Currency())
            item.precoAtacado = TPrecoAtacadoItemVendaPdv{a.aberto.precoOriginal, a.aberto.descontoOriginal};

        const QString itensPV = a.aberto.itensPreVenda.trimmed();
        if (!itensPV.isEmpty()) {
            // The pre-sale items named that exist, each once.
            for (const QString &s : itensPV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qint64 v = s.trimmed().toLongLong(&ok);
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
        item.idItemPedido = std::max(0, a.idItemPedido);
        item.idItemOs = std::max(0, a.idItemOs);

        const int idItem = gravador.Grava(item);
        item.id = idItem;
        std::sort(item.seriais.begin(), item.seriais.end());
        std::sort(item.lotes.begin(), item.lotes.end(),
                  [](const TLoteItemVendaPdv &a, const TLoteItemVendaPdv &b) { return a.idLote < b.idLote; });
        f.m_venda.itens.push_back(item);

        // The product's row may be held by a back-office save of the same product (its invoice dating the
        // same last sale): the update waits for it and runs again on the row as committed.
        {
            Query q(
                f.m_conexao,
                QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :ULT_VENDA where ID_ESTOQUE = :ID_ESTOQUE "
                               "and (ULT_VENDA is null or ULT_VENDA < :ULT_VENDA)"),
                &t);
            q.param(QStringLiteral("ULT_VENDA")).setDate(hoje);
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(a.aberto.idEstoque);
            shared::ExecSQLAposOutraEstacao(q);
        }

        // Stock locations of this item, written from a copy of the entries (the form keeps them as rung up).
        if (f.prodLocais && !f.prodLocais->produtoLocais.empty()) {
            shared::TProdutoLocais locais(&f.m_conexao, &t);
            locais.docVinculado = f.prodLocais->docVinculado;
            locais.idFuncionario = f.prodLocais->idFuncionario;
            for (const auto &e : f.prodLocais->produtoLocais)
                locais.produtoLocais.push_back(std::make_shared<shared::TProdutoLocal>(*e));
            shared::GravaLocaisDoDocumento(locais, numItem, idItem);
        }

        if (a.aberto.idKit > 0) {
            Query q(
                f.m_conexao,
                QStringLiteral("select ID_NFVENDA from TB_NFVENDA_KIT where ID_NFVENDA = :V and ID_KIT = :K"),
                &t);
            q.param(QStringLiteral("V")).setInteger(id);
            q.param(QStringLiteral("K")).setInteger(a.aberto.idKit);
            q.open();
            if (q.eof())
                Executa(t, QStringLiteral("insert into TB_NFVENDA_KIT (ID_KIT, ID_NFVENDA) values (:K, :V)"),
                        [&](Query &i) {
                            i.param(QStringLiteral("K")).setInteger(a.aberto.idKit);
                            i.param(QStringLiteral("V")).setInteger(id);
                        });
        }
        if (a.idContaReceberRemessa > 0) {
            const qint64 conta = a.idContaReceberRemessa;
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select distinct t.ID_NFVENDA from TB_NFV_CTAREC t inner join TB_NFVENDA tnf on "
                        "tnf.ID_NFVENDA = t.ID_NFVENDA where t.ID_CTAREC = :C"),
                    &t);
            q.param(QStringLiteral("C")).setInteger(conta);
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
            if (shared::LancaBaixaContaReceber(t, int(conta), hoje, hora, unit, Currency(), Currency(),
                                               Currency(), contaPlano, Currency(), QStringLiteral("B"),
                                               QString(), 0, 0) == shared::kBaixaTituloFeita)
                f.Movimentos().Lanca(contaPlano, QStringLiteral("D"),
                                     QStringLiteral("Baixa de conta NFC-e Decreto 56670/22"), unit);
        }
        f.etapa(TEtapaGravacaoVenda::Item, numItem);
    }
}

} // namespace tavil::pos
