#include "backoffice/reports/sales/nfce_sat_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

struct Pecas
{
    QString juncaoPdv, condicaoPdv, data, hora, juncaoAut, periodo;
};

Pecas pecas(const TOpcoesNFCeSat &o)
{
    Pecas p;
    if (o.caixa.id != -1 || o.responsavel.id != -1) {
        if (o.caixa.regime != QLatin1String("D")) {
            p.juncaoPdv =
                QStringLiteral(" inner join TB_PDV_VENDA pdvvenda on pdvvenda.id_nfvenda = vn.id_nfvenda "
                               " inner join TB_PDV_MOV pdvmov on pdvmov.id_pdv_mov = pdvvenda.id_pdv_mov ");
            if (o.caixa.id != -1)
                p.condicaoPdv += QStringLiteral(" and pdvmov.id_pdv = %1 ").arg(o.caixa.id);
            if (o.responsavel.id != -1)
                p.condicaoPdv += QStringLiteral(" and pdvmov.ID_FUNC_ABERTURA = %1 ").arg(o.responsavel.id);
        } else {
            p.juncaoPdv = QStringLiteral(
                " inner join TB_PDV_VENDA_DIRETA pdvvendadireta on pdvvendadireta.id_nfvenda = vn.id_nfvenda "
                " inner join TB_PDV_VENDA_DIRETA_MOVDIARIO pdvmovdiario on pdvmovdiario.ID_PDV_MOV_DIRETA = "
                "pdvvendadireta.ID_PDV_VENDA_DIRETA ");
            if (o.caixa.id != -1)
                p.condicaoPdv += QStringLiteral(" and pdvvendadireta.id_pdv = %1 ").arg(o.caixa.id);
            if (o.responsavel.id != -1)
                p.condicaoPdv += QStringLiteral(" and vn.ID_VENDEDOR = %1 ").arg(o.responsavel.id);
        }
    }
    if (!o.porAutorizacao) {
        p.data = QStringLiteral("vn.dt_saida");
        p.hora = QStringLiteral("vn.hr_saida");
        p.periodo = QStringLiteral(" and (vn.dt_saida between :DI and :DF) ");
    } else if (o.modelo != TModeloConsumidor::NFCe) {
        p.data =
            QStringLiteral("case when vn.nf_modelo = '65' then vn.dt_emissao else vs.dt_autorizacao end");
        p.hora = QStringLiteral("case when vn.nf_modelo = '65' then vn.hr_saida else vs.hr_autorizacao end");
        p.periodo = QStringLiteral(" and ((vn.nf_modelo = '65' and vn.dt_emissao between :DI and :DF) or "
                                   "(vn.nf_modelo = '59' and vs.dt_autorizacao between :DI and :DF)) ");
    } else {
        p.data = QStringLiteral("tne.emissao");
        p.hora = QStringLiteral("tne.hr_emissao");
        p.juncaoAut = QStringLiteral(
            " left join tb_nfe tne on tne.id_nfvenda = vn.id_nfvenda and tne.id_registro = "
            "(select max(e2.id_registro) from tb_nfe e2 where e2.id_nfvenda = vn.id_nfvenda) ");
        p.periodo = QStringLiteral(" and (tne.emissao between :DI and :DF) ");
    }
    return p;
}

const char *kLiquido =
    "coalesce(vni.vlr_total, 0) - coalesce(vni.vlr_desc, 0) + coalesce(vni.vlr_frete, 0) + "
    "coalesce(vni.vlr_seguro, 0) + coalesce(vni.vlr_despesa, 0)";

QString descricaoPagamento()
{
    return QStringLiteral(
        "case tfpn.id_nfce when '04' then tfpn.descricao when '03' then case tpa.id_parcela "
        "when 2 then tfpn.descricao || ' A Vista' else coalesce(tpa.descricao, tfpn.descricao) end "
        "else coalesce(tpa.descricao, tfpn.descricao) end");
}

std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesNFCeSat &o)
{
    Query q(c, sql);
    AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
    return LeDadosConsulta(q);
}

// The item rows as the document listing prints them: the customer and the product with each word
// capitalised, the date and time of the heading, whether the document has a CF-e number to show (not an
// NFC-e) and the amount sold (quantity x unit - discount + freight + insurance + other expenses).
std::shared_ptr<rep::TableReportData> itensImpressos(const rep::TableReportData &t)
{
    QStringList campos = t.fieldNames();
    const auto f = [&](const char *n) { return int(campos.indexOf(QLatin1String(n))); };
    const int cliente = f("CLIENTE"), produto = f("PRODUTO"), data = f("DT_SAIDA"), hora = f("HR_SAIDA"),
              modelo = f("NF_MODELO"), qtd = f("QTD_ITEM"), unit = f("VLR_UNIT"), desc = f("VLR_DESC"),
              frete = f("VLR_FRETE"), seguro = f("VLR_SEGURO"), despesa = f("VLR_DESPESA");
    auto r = std::make_shared<rep::TableReportData>(
        campos << QStringLiteral("CLIENTE_NOME") << QStringLiteral("PRODUTO_NOME")
               << QStringLiteral("DATA_HORA") << QStringLiteral("COM_CFE") << QStringLiteral("VLR_VENDIDO"));
    for (int i = 0; i < t.rowCount(); ++i) {
        QVariantList l;
        for (int k = 0; k < t.fieldNames().size(); ++k)
            l << t.value(i, k);
        const auto v = [&](int k) { return t.value(i, k).toDouble(); };
        const QString quando = t.value(i, data).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString horario = t.value(i, hora).toString().trimmed();
        l << shared::CapitalizaPalavras(t.value(i, cliente).toString().trimmed())
          << shared::CapitalizaPalavras(t.value(i, produto).toString().trimmed())
          << (horario.isEmpty() ? quando : quando + QStringLiteral(" - ") + horario.left(8))
          << (t.value(i, modelo).toString().trimmed() != QLatin1String("65"))
          << v(qtd) * v(unit) - v(desc) + v(frete) + v(seguro) + v(despesa);
        r->addRow(l);
    }
    return r;
}

} // namespace

QString TextoCaixaPdv(int id)
{
    return (QStringLiteral("000") + QString::number(id)).right(3);
}

QList<TCaixaPdv> CaixasPdv(platform::db::Connection &conexao)
{
    QList<TCaixaPdv> r{{-1, QString(), QStringLiteral("Todos")}};
    Query q(conexao, QStringLiteral("select ID_PDV, REGIME from TB_PDV where STATUS = 'A' order by ID_PDV"));
    for (q.open(); !q.eof(); q.next())
        r.append(
            {q.field(0).asInteger(), q.field(1).asString().trimmed(), TextoCaixaPdv(q.field(0).asInteger())});
    return r;
}

QList<TResponsavelPdv> ResponsaveisPdv(platform::db::Connection &conexao)
{
    QList<TResponsavelPdv> r{{-1, QStringLiteral("Todos")}};
    Query q(conexao,
            QStringLiteral("select f.ID_FUNCIONARIO, f.NOME from TB_FUNCIONARIO f where f.STATUS = 'A' and "
                           "exists (select 1 from TB_FUNC_PAPEL p where p.ID_FUNCIONARIO = f.ID_FUNCIONARIO "
                           "and p.ID_PAPEL = 4) order by f.NOME"));
    for (q.open(); !q.eof(); q.next())
        r.append({q.field(0).asInteger(), q.field(1).asString()});
    return r;
}

QString ModelosNFCeSat(TModeloConsumidor m)
{
    const QString nfce = m == TModeloConsumidor::SAT ? QString() : QStringLiteral("65");
    const QString sat = m == TModeloConsumidor::NFCe ? QString() : QStringLiteral("59");
    return QStringLiteral("'%1','%2'").arg(nfce, sat);
}

QString SqlItensNFCeSat(const TOpcoesNFCeSat &o)
{
    const Pecas p = pecas(o);
    const bool cancelados = o.visao == TVisaoNFCeSat::Cancelados;
    const bool tributacao = o.visao == TVisaoNFCeSat::Tributacao;
    return QStringLiteral(
               "select %1 as DT_SAIDA, vn.nf_numero, %2 as HR_SAIDA, vn.status, tc.nome as CLIENTE, "
               "coalesce(vni.vlr_desc, 0) as VLR_DESC, vni.vlr_frete, vni.vlr_seguro, vni.vlr_despesa, "
               "vni.id_nfvenda, vn.nf_modelo, vni.id_identificador, vni.referencia, te.descricao as PRODUTO, "
               "vni.qtd_item, vni.uni_medida, vni.vlr_unit, (vni.qtd_item * coalesce(vni.vlr_custo, 0)) as "
               "VLR_CUSTO, %3 as VLR_TOTAL, vs.cfe_numero, %4 as ALIQ_ICMS from tb_nfv_item vni "
               "inner join tb_est_identificador tei on tei.id_identificador = vni.id_identificador "
               "inner join tb_estoque te on te.id_estoque = tei.id_estoque "
               "inner join tb_nfvenda vn on vn.id_nfvenda = vni.id_nfvenda "
               "left join tb_cliente tc on tc.id_cliente = vn.id_cliente ")
               .arg(p.data, p.hora, QLatin1String(kLiquido),
                    tributacao ? QStringLiteral("coalesce(tic.aliq_icms, 0)")
                               : QStringLiteral("cast(null as numeric(18,4))")) +
           (tributacao ? QStringLiteral(" left join tb_nfv_item_icms tic on vni.id_nfvitem = tic.id_nfvitem ")
                       : QString()) +
           p.juncaoAut + p.juncaoPdv +
           QStringLiteral(" left join v_sat vs on vs.id_nfvenda = vn.id_nfvenda ") +
           QStringLiteral(" where vn.nf_modelo in(%1) ").arg(ModelosNFCeSat(o.modelo)) +
           (cancelados ? QStringLiteral(" and vn.status = 'C' ")
                       : QStringLiteral(" and vn.status not in('X','C') ")) +
           p.condicaoPdv + p.periodo +
           QStringLiteral(" order by 1, 3, vn.nf_numero, vs.cfe_numero, tc.nome, vni.id_nfvitem");
}

TDadosNFCeSat CarregaNFCeSat(platform::db::Connection &conexao, const TOpcoesNFCeSat &o)
{
    TDadosNFCeSat d;
    const Pecas p = pecas(o);
    const QString modelos = ModelosNFCeSat(o.modelo);
    QString modo;
    switch (o.visao) {
    case TVisaoNFCeSat::Itens:
        break;
    case TVisaoNFCeSat::FormasPagamento:
        modo = QStringLiteral("Por forma de pagamento");
        break;
    case TVisaoNFCeSat::Tributacao:
        modo = QStringLiteral("Por tributação");
        break;
    case TVisaoNFCeSat::ChaveAcesso:
        modo = QStringLiteral("Chave de Acesso");
        break;
    case TVisaoNFCeSat::Cancelados:
        modo = QStringLiteral("Cancelados");
        break;
    }
    QString legenda;
    if (o.caixa.id != -1)
        legenda = QStringLiteral("Caixa: ") + o.caixa.caixa;
    if (o.responsavel.id != -1)
        legenda +=
            (legenda.isEmpty() ? QStringLiteral("Responsável: ") : QStringLiteral(" - Responsável: ")) +
            o.responsavel.nome;
    d.filtro = legenda.isEmpty() ? modo : legenda + QStringLiteral(" / ") + modo;
    const QString juncoesPagamento =
        QStringLiteral(" left join v_sat vs on vs.id_nfvenda = vn.id_nfvenda "
                       "left join tb_nfvenda_fmapagto_nfce tnfn on vn.id_nfvenda = tnfn.id_nfvenda "
                       "left join tb_forma_pagto_nfce tfpn on tfpn.id_fmanfce = tnfn.id_fmanfce "
                       "left join tb_parcelamento tpa on tnfn.id_parcela = tpa.id_parcela ");
    if (o.visao == TVisaoNFCeSat::FormasPagamento) {
        d.pagamentos =
            le(conexao,
               QStringLiteral("select %1 as DT_SAIDA, vn.nf_numero, vn.nf_modelo, vn.cliente, vn.nf_serie, "
                              "vs.cfe_numero, %2 as DESCRICAO, tnfn.vlr_pagto as VLR_TOTAL from v_nfv vn ")
                       .arg(p.data, descricaoPagamento()) +
                   p.juncaoPdv + juncoesPagamento + p.juncaoAut +
                   QStringLiteral(" where vn.nf_modelo in(%1) and vn.status not in('X','C') ").arg(modelos) +
                   p.condicaoPdv + p.periodo +
                   QStringLiteral(" order by 1, vn.nf_numero, vs.cfe_numero, vn.cliente"),
               o);
        d.vazio = d.pagamentos->rowCount() == 0;
        if (d.vazio)
            return d;
        d.formas =
            le(conexao,
               QStringLiteral("select %1 as DESCRICAO, coalesce(sum(tnfn.vlr_pagto), 0) as VLR_TOTAL "
                              "from tb_nfvenda vn ")
                       .arg(descricaoPagamento()) +
                   p.juncaoPdv + juncoesPagamento + p.juncaoAut +
                   QStringLiteral(" where (vn.status <> 'C' and vn.status <> 'X') and vn.nf_modelo in (%1) ")
                       .arg(modelos) +
                   p.periodo + p.condicaoPdv + QStringLiteral(" group by 1"),
               o);
        return d;
    }
    d.itens = itensImpressos(*le(conexao, SqlItensNFCeSat(o), o));
    d.vazio = d.itens->rowCount() == 0;
    if (d.vazio)
        return d;
    if (o.visao == TVisaoNFCeSat::Tributacao)
        d.tributacao =
            le(conexao,
               QStringLiteral("select coalesce(tic.aliq_icms, 0) as ALIQ_ICMS, sum(%1) as VLR_TOTAL from "
                              "tb_nfv_item vni inner join tb_nfvenda vn on vni.id_nfvenda = vn.id_nfvenda "
                              "left join tb_nfv_item_icms tic on vni.id_nfvitem = tic.id_nfvitem "
                              "left join v_sat vs on vs.id_nfvenda = vn.id_nfvenda ")
                       .arg(QLatin1String(kLiquido)) +
                   p.juncaoPdv + p.juncaoAut +
                   QStringLiteral(" where vn.nf_modelo in(%1) and vn.status not in('X','C') ").arg(modelos) +
                   p.condicaoPdv + p.periodo + QStringLiteral(" group by 1 order by 1"),
               o);
    if (o.visao == TVisaoNFCeSat::ChaveAcesso)
        d.chaves =
            le(conexao,
               QStringLiteral(
                   "select %1 as DT_SAIDA, vn.nf_serie, vn.nf_modelo, vn.nf_numero, "
                   "coalesce(tnfe.id_nfe, vs.chave) as CHAVE, coalesce(tnfe.protocolo, '') as PROTOCOLO, "
                   "sum(coalesce(vni.vlr_desc, 0)) as VLR_DESC, sum(%2) as VLR_TOTAL from tb_nfv_item vni "
                   "inner join tb_nfvenda vn on vni.id_nfvenda = vn.id_nfvenda "
                   "left join v_sat vs on vs.id_nfvenda = vn.id_nfvenda "
                   "left join tb_nfe tnfe on vn.id_nfvenda = tnfe.id_nfvenda and tnfe.id_registro = "
                   "(select max(e3.id_registro) from tb_nfe e3 where e3.id_nfvenda = vn.id_nfvenda) ")
                       .arg(p.data, QLatin1String(kLiquido)) +
                   p.juncaoAut + p.juncaoPdv +
                   QStringLiteral(" where vn.nf_modelo in(%1) and vn.status not in('X','C') ").arg(modelos) +
                   p.condicaoPdv + p.periodo +
                   QStringLiteral(" group by 1, vn.nf_serie, vn.nf_modelo, vn.nf_numero, 5, 6 order by 1, 4"),
               o);
    return d;
}

void MontaRelNFCeSat(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    const QString preco = QStringLiteral("#,##0.00");
    const QString data = QStringLiteral("dd/mm/yyyy");
    const QString itens = QStringLiteral("frxDBDSNfceSat");
    // the item and cancelled listings: one group per document, its items, its totals
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHItens"), 54);
    rep::Band &md =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDItens"), AlturaLinhaRelatorio);
    rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFItens"), 4);
    rep::Band &ft = pagina.addBand(rep::BandKind::Footer, QStringLiteral("FTItens"), 4);
    md.dataSet = itens;
    gh.condition = QStringLiteral("[%1.ID_NFVENDA]").arg(itens);
    gh.dataBand = gf.dataBand = ft.dataBand = md.name;
    gh.footer = gf.name;
    gh.keepTogether = true;
    TextoLinhaRelatorio(gh, QStringLiteral("MMDocumento"), 0, 2, 150,
                        QStringLiteral("Documento: [%1.NF_NUMERO]").arg(itens), true);
    TextoLinhaRelatorio(gh, QStringLiteral("MMModelo"), 150, 2, 90,
                        QStringLiteral("Modelo: [%1.NF_MODELO]").arg(itens), true);
    TextoLinhaRelatorio(gh, QStringLiteral("MMNumeroCFe"), 240, 2, 160,
                        QStringLiteral("Nº CFE: [%1.CFE_NUMERO]").arg(itens), true)
        .visibleWhen = itens + QStringLiteral(".COM_CFE");
    TextoLinhaRelatorio(gh, QStringLiteral("MMDataHora"), 418, 2, 300,
                        QStringLiteral("Data - Hora: [%1.DATA_HORA]").arg(itens), true)
        .hAlign = rep::HAlign::Right;
    TextoLinhaRelatorio(gh, QStringLiteral("MMCliente"), 0, 18, LarguraRelatorio,
                        QStringLiteral("Cliente: [%1.CLIENTE_NOME]").arg(itens), true);
    const std::vector<ColunaSecao> colunas{
        {QStringLiteral("Identificador"), QStringLiteral("ID_IDENTIFICADOR"), 80, true},
        {QStringLiteral("Descrição do produto"), QStringLiteral("PRODUTO_NOME"), 232},
        {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 60, true, QStringLiteral("#,##0.000")},
        {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 80, true, preco},
        {QStringLiteral("Custo Compra"), QStringLiteral("VLR_CUSTO"), 85, true, preco},
        {QStringLiteral("Desconto"), QStringLiteral("VLR_DESC"), 86, true, preco},
        {QStringLiteral("Vendido Por"), QStringLiteral("VLR_VENDIDO"), 95, true, preco}};
    AdicionaColunasRelatorio(gh, 36, md, QStringLiteral("Itens"), itens, colunas);
    for (const char *campo : {"VLR_CUSTO", "VLR_DESC", "VLR_TOTAL"})
        r.addAggregate(QStringLiteral("Doc%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       itens + QLatin1Char('.') + QLatin1String(campo), md.name, rep::AggregateReset::Group,
                       gh.name);
    AdicionaLinhaRodape(gf, QStringLiteral("MMDocCusto"), QStringLiteral("Total de custo:"), 0,
                        {{QStringLiteral("[DocVLR_CUSTO]"), 623, 95}});
    AdicionaLinhaRodape(gf, QStringLiteral("MMDocDesconto"), QStringLiteral("Total de desconto:"), 1,
                        {{QStringLiteral("[DocVLR_DESC]"), 623, 95}});
    AdicionaLinhaRodape(gf, QStringLiteral("MMDocVenda"), QStringLiteral("Total da venda:"), 2,
                        {{QStringLiteral("[DocVLR_TOTAL]"), 623, 95}});
    TextoLinhaRelatorio(ft, QStringLiteral("MMTotItens"), 0, 4, 300, QStringLiteral("Totais"), true);
    AdicionaLinhaRodape(ft, QStringLiteral("MMTotCusto"), QStringLiteral("Total de custos:"), 1,
                        {{QStringLiteral("[TotalCusto]"), 623, 95}});
    AdicionaLinhaRodape(ft, QStringLiteral("MMTotDesconto"), QStringLiteral("Total de descontos:"), 2,
                        {{QStringLiteral("[TotalDesconto]"), 623, 95}});
    AdicionaLinhaRodape(ft, QStringLiteral("MMTotVenda"), QStringLiteral("Total das vendas:"), 3,
                        {{QStringLiteral("[TotalVendas]"), 623, 95}});
    // the ICMS-rate listing: one line per item
    rep::Band &ftr = AdicionaTabelaRelatorio(
        r, {itens,
            QStringLiteral("ItensTrib"),
            QString(),
            {{QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 70, true},
             {QStringLiteral("Modelo"), QStringLiteral("NF_MODELO"), 45},
             {QStringLiteral("Nº CFE"), QStringLiteral("CFE_NUMERO"), 55, true},
             {QStringLiteral("Data"), QStringLiteral("DT_SAIDA"), 70, false, data},
             {QStringLiteral("Alíquota ICMS"), QStringLiteral("ALIQ_ICMS"), 80, true, QStringLiteral("0.00")},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE_NOME"), 238},
             {QStringLiteral("Desconto"), QStringLiteral("VLR_DESC"), 80, true, preco},
             {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 80, true, preco}}});
    AdicionaLinhaRodape(
        ftr, QStringLiteral("MMTotTrib"), QStringLiteral("Totais:"), 0,
        {{QStringLiteral("[TotalDesconto]"), 558, 80}, {QStringLiteral("[TotalVendas]"), 638, 80}});
    rep::Band &fp = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDFmaPag"),
            QStringLiteral("Pagamentos"),
            QString(),
            {{QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 70, true},
             {QStringLiteral("Modelo"), QStringLiteral("NF_MODELO"), 45},
             {QStringLiteral("Nº CFE"), QStringLiteral("CFE_NUMERO"), 55, true},
             {QStringLiteral("Data"), QStringLiteral("DT_SAIDA"), 70, false, data},
             {QStringLiteral("Forma de Pagamento"), QStringLiteral("DESCRICAO"), 170},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 208},
             {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 100, true, preco}}});
    AdicionaLinhaRodape(fp, QStringLiteral("MMTotPagamentos"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalVendas]"), 618, 100}});
    AdicionaTabelaRelatorio(r, {QStringLiteral("frxDBDFormasPgto"),
                                QStringLiteral("Formas"),
                                QStringLiteral("Formas de Pagameto"),
                                {{QStringLiteral("Forma"), QStringLiteral("DESCRICAO"), 518},
                                 {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 200, true, preco}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDTributacao"),
            QStringLiteral("Tributacao"),
            QStringLiteral("Tributação - Alíquota ICMS"),
            {{QStringLiteral("Alíquota"), QStringLiteral("ALIQ_ICMS"), 518, false, QStringLiteral("0.00")},
             {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 200, true, preco}}});
    rep::Band &fc = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDChaveAcesso"),
            QStringLiteral("Chaves"),
            QStringLiteral("Chave de Acesso"),
            {{QStringLiteral("Data"), QStringLiteral("DT_SAIDA"), 62, false, data},
             {QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 55, true},
             {QStringLiteral("Mod."), QStringLiteral("NF_MODELO"), 30},
             {QStringLiteral("Série"), QStringLiteral("NF_SERIE"), 30},
             {QStringLiteral("Chave de Acesso"), QStringLiteral("CHAVE"), 271},
             {QStringLiteral("Protocolo"), QStringLiteral("PROTOCOLO"), 110},
             {QStringLiteral("Desconto"), QStringLiteral("VLR_DESC"), 80, true, preco},
             {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 80, true, preco}}});
    AdicionaLinhaRodape(
        fc, QStringLiteral("MMTotChaves"), QStringLiteral("Totais:"), 0,
        {{QStringLiteral("[TotalDesconto]"), 558, 80}, {QStringLiteral("[TotalVendas]"), 638, 80}});
    for (const char *v : {"TotalCusto", "TotalDesconto", "TotalVendas"})
        r.setVariable(QLatin1String(v), 0.0);
    for (const char *v : {"bFormaPagto", "bTributacao", "bCancelados", "bChaveAcesso", "bRef", "bDesconto"})
        r.setVariable(QLatin1String(v), false);
    r.setVariable(QStringLiteral("nomeRel"), QString());
}

void ConfiguraRelNFCeSat(rep::Report &r, const TOpcoesNFCeSat &o, const TDadosNFCeSat &d)
{
    const auto publica = [&](const char *nome, const std::shared_ptr<rep::TableReportData> &dados,
                             const QStringList &campos) {
        r.setDataSet(QLatin1String(nome), dados ? dados : std::make_shared<rep::TableReportData>(campos));
    };
    publica("frxDBDSNfceSat", d.itens,
            {QStringLiteral("DT_SAIDA"), QStringLiteral("NF_NUMERO"), QStringLiteral("NF_MODELO"),
             QStringLiteral("CFE_NUMERO"), QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("REFERENCIA"),
             QStringLiteral("PRODUTO"), QStringLiteral("QTD_ITEM"), QStringLiteral("VLR_UNIT"),
             QStringLiteral("VLR_CUSTO"), QStringLiteral("VLR_DESC"), QStringLiteral("VLR_TOTAL"),
             QStringLiteral("ID_NFVENDA"), QStringLiteral("ALIQ_ICMS"), QStringLiteral("CLIENTE_NOME"),
             QStringLiteral("PRODUTO_NOME"), QStringLiteral("DATA_HORA"), QStringLiteral("COM_CFE"),
             QStringLiteral("VLR_VENDIDO")});
    publica("frxDBDFmaPag", d.pagamentos,
            {QStringLiteral("NF_NUMERO"), QStringLiteral("NF_MODELO"), QStringLiteral("CFE_NUMERO"),
             QStringLiteral("DT_SAIDA"), QStringLiteral("DESCRICAO"), QStringLiteral("CLIENTE"),
             QStringLiteral("VLR_TOTAL")});
    publica("frxDBDFormasPgto", d.formas, {QStringLiteral("DESCRICAO"), QStringLiteral("VLR_TOTAL")});
    publica("frxDBDTributacao", d.tributacao, {QStringLiteral("ALIQ_ICMS"), QStringLiteral("VLR_TOTAL")});
    publica("frxDBDChaveAcesso", d.chaves,
            {QStringLiteral("DT_SAIDA"), QStringLiteral("NF_NUMERO"), QStringLiteral("NF_MODELO"),
             QStringLiteral("NF_SERIE"), QStringLiteral("CHAVE"), QStringLiteral("PROTOCOLO"),
             QStringLiteral("VLR_DESC"), QStringLiteral("VLR_TOTAL")});
    const auto soma = [](const std::shared_ptr<rep::TableReportData> &t, const char *campo) {
        double s = 0;
        if (!t)
            return s;
        const int c = int(t->fieldNames().indexOf(QLatin1String(campo)));
        for (int i = 0; i < t->rowCount(); ++i)
            s += t->value(i, c).toDouble();
        return s;
    };
    const auto &base = o.visao == TVisaoNFCeSat::FormasPagamento ? d.pagamentos : d.itens;
    r.setVariable(QStringLiteral("TotalCusto"), soma(d.itens, "VLR_CUSTO"));
    r.setVariable(QStringLiteral("TotalDesconto"), soma(base, "VLR_DESC"));
    r.setVariable(QStringLiteral("TotalVendas"), soma(base, "VLR_TOTAL"));
    r.setVariable(QStringLiteral("bFormaPagto"), o.visao == TVisaoNFCeSat::FormasPagamento);
    r.setVariable(QStringLiteral("bTributacao"), o.visao == TVisaoNFCeSat::Tributacao);
    r.setVariable(QStringLiteral("bCancelados"), o.visao == TVisaoNFCeSat::Cancelados);
    r.setVariable(QStringLiteral("bChaveAcesso"), o.visao == TVisaoNFCeSat::ChaveAcesso);
    r.setVariable(QStringLiteral("bRef"), o.referencia);
    r.setVariable(QStringLiteral("bDesconto"), o.descontos);
    const QString nome = o.modelo == TModeloConsumidor::NFCe  ? QStringLiteral("NFCe")
                         : o.modelo == TModeloConsumidor::SAT ? QStringLiteral("SAT")
                                                              : QStringLiteral("NFCe/SAT");
    r.setVariable(QStringLiteral("nomeRel"), QStringLiteral("'%1'").arg(nome));
    r.setVariable(QStringLiteral("Filtro"), d.filtro);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas ") + nome;
    if (o.referencia && o.visao != TVisaoNFCeSat::Cancelados) {
        r.findText(QStringLiteral("MMColItens0"))->text = QStringLiteral("Referência");
        r.findText(QStringLiteral("MMItensID_IDENTIFICADOR"))->text =
            QStringLiteral("[frxDBDSNfceSat.REFERENCIA]");
    }
    // "Descontos" off: no discount column nor total; the description takes its width and the sale's
    // totals move up into the freed lines
    if (!o.descontos) {
        for (const char *t : {"MMColItens5", "MMItensVLR_DESC", "MMDocDesconto", "MMDocDescontoV0",
                              "MMTotDesconto", "MMTotDescontoV0", "MMColItensTrib6", "MMItensTribVLR_DESC",
                              "MMTotTribV0", "MMColChaves6", "MMChavesVLR_DESC", "MMTotChavesV0"})
            r.findText(QLatin1String(t))->visible = false;
        for (const char *t : {"MMColItens1", "MMItensPRODUTO_NOME"})
            r.findText(QLatin1String(t))->width += 86;
        for (const char *t : {"MMColItens2", "MMItensQTD_ITEM", "MMColItens3", "MMItensVLR_UNIT",
                              "MMColItens4", "MMItensVLR_CUSTO"})
            r.findText(QLatin1String(t))->left += 86;
        for (const char *t : {"MMDocVenda", "MMDocVendaV0", "MMTotVenda", "MMTotVendaV0"})
            r.findText(QLatin1String(t))->top -= AlturaLinhaRelatorio;
        for (const char *b : {"GFItens", "FTItens"})
            r.findBand(QLatin1String(b))->height -= AlturaLinhaRelatorio;
        for (const char *t : {"MMColItensTrib5", "MMItensTribCLIENTE_NOME"})
            r.findText(QLatin1String(t))->width += 80;
        r.findText(QStringLiteral("MMTotTrib"))->left += 80;
        for (const char *t : {"MMColChaves5", "MMChavesPROTOCOLO"})
            r.findText(QLatin1String(t))->width += 80;
        r.findText(QStringLiteral("MMTotChaves"))->left += 80;
    }
    const bool pagamentos = o.visao == TVisaoNFCeSat::FormasPagamento;
    const bool documentos = o.visao == TVisaoNFCeSat::Itens || o.visao == TVisaoNFCeSat::Cancelados;
    for (const char *b : {"GHItens", "MDItens", "GFItens", "FTItens"})
        r.findBand(QLatin1String(b))->visible = documentos;
    ExibeTabelaRelatorio(r, QStringLiteral("ItensTrib"), o.visao == TVisaoNFCeSat::Tributacao);
    ExibeTabelaRelatorio(r, QStringLiteral("Pagamentos"), pagamentos);
    ExibeTabelaRelatorio(r, QStringLiteral("Formas"), pagamentos);
    ExibeTabelaRelatorio(r, QStringLiteral("Tributacao"), o.visao == TVisaoNFCeSat::Tributacao);
    ExibeTabelaRelatorio(r, QStringLiteral("Chaves"), o.visao == TVisaoNFCeSat::ChaveAcesso);
}

} // namespace tavil::backoffice
