/*
 * Reads the rows of two collection reports from the database and lays out the bands that print
 * them. Control runs in two separate steps: a read turns a period and filters into plain row
 * structs, and a publication copies those structs into an in-memory table attached to the report.
 * The layout functions refer to that table only by text, through data set, column, band and
 * aggregate names, so a name changed in one place must change in the others. Each layout function
 * ends by publishing an empty table. Row order matters too, since the group headers and the PIX
 * totals rely on the sorting done in the SQL.
 */
#include "backoffice/finance/bankfiles/remittance/relatorios_boletos.h"

#include <memory>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Query;
namespace rep = platform::report;

namespace {

// Each name appears in the bracketed expressions, in the master band's dataSet and in setDataSet,
// which is why it is kept as one constant.
const QString kBoletos = u"frxDBDSBoletos"_s;
const QString kPix = u"frxDBDados"_s;

// An invalid date, such as the transmission day of a boleto not yet sent, becomes an empty
// QVariant, so the cell holds no value instead of an invalid date.
QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

std::vector<TLinhaBoletoEmitido> BoletosEmitidos(Connection &conexao, TFiltroBoletos filtro,
                                                 const QDate &inicio, const QDate &fim, int idConta)
{
    const bool pendentes = filtro == TFiltroBoletos::Pendentes;
    // The coalesce makes a null INV_TRANSMIT count as pending, where a bare <> 'S' would drop the
    // row. The cast removes the time of day, so a boleto registered at 15:30 on the last day still
    // falls inside the period.
    const QString filtroUnico =
        pendentes
            ? u"coalesce(TCRB.INV_TRANSMIT, 'N') <> 'S' and cast(TCRB.DT_CADASTRO as date) between :INICIO and :FIM"_s
            : u"TCRB.INV_TRANSMIT = 'S' and TCRB.DT_TRANSMIT between :INICIO and :FIM"_s;
    // Same rule for grouped boletos, whose dates and marks live in other tables, so the two
    // filters must be changed together.
    const QString filtroGrupo =
        pendentes
            ? u"coalesce(TCRAB.INV_TRANSMIT, 'N') <> 'S' and cast(TCRA.DT_EMISSAO as date) between :INICIO and :FIM"_s
            : u"TCRAB.INV_TRANSMIT = 'S' and TCRAB.DT_TRANSMIT between :INICIO and :FIM"_s;
    // Choosing an account also drops boletos whose left joins find no account, because a null
    // ID_CONTA never equals :CONTA; with 0 those rows stay.
    const QString conta = idConta > 0 ? u" and TBCT.ID_CONTA = :CONTA"_s : QString();
    // The halves are joined with union all, so two boletos with identical printed values both
    // remain and the wallet count stays right. The final order uses column positions: bank name,
    // account description, wallet, then transmission date, which keeps the rows of one account and
    // wallet next to each other for the group headers. Both selects must keep the same column
    // order, and %3 puts the account condition in both.
    const QString sql =
        uR"(select TCR.DOCUMENTO, TCR.DT_VENCTO, TCR.VLR_CTAREC, TCR.HISTORICO, TCRB.DT_TRANSMIT, TBS.NOME,
  TCS.CARTEIRA, TBCT.DESCRICAO, CLI.NOME as NOME_CLIENTE
from TB_CTAREC_BOLETO TCRB
left join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = TCRB.ID_CTAREC
left join TB_CLIENTE CLI on CLI.ID_CLIENTE = TCR.ID_CLIENTE
left join TB_BANCO_CTA_CART TBC on TBC.ID_CTA_CART = TCRB.ID_CTA_CART
left join TB_BANCO_CTA TBCT on TBCT.ID_CONTA = TBC.ID_CONTA
left join TB_BANCO_SIS TBS on TBS.ID_BANCO = TBCT.ID_BANCO
left join TB_BANCO_CART_SIS TCS on TCS.ID_CARTEIRA = TBC.ID_CARTEIRA
where %1%3
union all
select TCRA.DOCUMENTO, TCRA.DT_VENCTO, TCRA.VLR_CTAREC, TCRA.HISTORICO, TCRAB.DT_TRANSMIT, TBS.NOME,
  TCS.CARTEIRA, TBCT.DESCRICAO, CLI.NOME
from TB_CTAREC_AGRUPA_BOLETO TCRAB
left join TB_CTAREC_AGRUPA TCRA on TCRA.ID_RECAGRUPA = TCRAB.ID_RECAGRUPA
left join TB_CLIENTE CLI on CLI.ID_CLIENTE = TCRA.ID_CLIENTE
left join TB_BANCO_CTA_CART TBC on TBC.ID_CTA_CART = TCRAB.ID_CTA_CART
left join TB_BANCO_CTA TBCT on TBCT.ID_CONTA = TBC.ID_CONTA
left join TB_BANCO_SIS TBS on TBS.ID_BANCO = TBCT.ID_BANCO
left join TB_BANCO_CART_SIS TCS on TCS.ID_CARTEIRA = TBC.ID_CARTEIRA
where %2%3
order by 6, 8, 7, 5)"_s.arg(filtroUnico, filtroGrupo, conta);
    Query q(conexao, sql);
    q.param(u"INICIO"_s).setDate(inicio);
    q.param(u"FIM"_s).setDate(fim);
    // :CONTA is in the SQL only under this same condition, so the two tests must stay alike.
    if (idConta > 0)
        q.param(u"CONTA"_s).setInteger(idConta);
    std::vector<TLinhaBoletoEmitido> r;
    // Fields are read by position and fill the struct in its declaration order, so a change to the
    // select list, the struct or this list has to be made in all three.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asDate(), q.field(2).asCurrency(),
                     q.field(3).asString(), q.field(4).asDate(), q.field(5).asString(), q.field(6).asString(),
                     q.field(7).asString(), q.field(8).asString()});
    return r;
}

std::vector<TContaBoletos> ContasBoletos(Connection &conexao)
{
    using F = shared::TFiltroContasBancarias;
    std::vector<TContaBoletos> r;
    for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(
             conexao,
             {.situacao = F::Situacao::Ativas, .comBanco = true, .ordem = F::Ordem::NomeBancoDescricao}))
        r.push_back({c.id, c.descricao});
    return r;
}

std::vector<TLinhaDocumentoPix> DocumentosPix(Connection &conexao, const QDate &inicio, const QDate &fim,
                                              TOperacaoPix operacao, TStatusPix status)
{
    QString filtro;
    if (operacao == TOperacaoPix::Dinamico)
        filtro += u" and (TPB.ID_BANCO_PIX > 0)"_s;
    else if (operacao == TOperacaoPix::Estatico)
        filtro += u" and (TPB.ID_BANCO_PIX = 0)"_s;
    // A left join without a write-off yields nulls, so a null BAI1.ID_CTAREC means nothing was
    // written off. A partly paid receivable therefore counts as Recebidas.
    if (status == TStatusPix::Pendentes)
        filtro += u" and (BAI1.ID_CTAREC is null)"_s;
    else if (status == TStatusPix::Recebidas)
        filtro += u" and (BAI1.ID_CTAREC is not null)"_s;
    // ID_CTAREC is sorted ahead of DT_BAIXA so that the write-offs of one receivable come out as
    // consecutive rows, even when two receivables share account, document and issue date.
    Query q(conexao,
            uR"(select REC2.ID_CTAREC, REC2.ID_BANK_ACCOUNT, REC2.DOCUMENTO, REC2.HISTORICO, REC2.VLR_CTAREC,
  BAI1.DT_BAIXA, BAI1.VLR_RECEB, CLI.NOME, TPB.DESC_BANCO_PIX, TPB.CHAVE_PIX
from TB_CONTA_RECEBER REC2
left join TB_CLIENTE CLI on CLI.ID_CLIENTE = REC2.ID_CLIENTE
left join TB_CTAREC_BAIXA BAI1 on BAI1.ID_CTAREC = REC2.ID_CTAREC
left join TB_PIX_BANCO TPB on TPB.ID_BANK_ACCOUNT = REC2.ID_BANK_ACCOUNT
where REC2.ID_BANK_ACCOUNT is not null and REC2.DT_EMISSAO between :INICIO and :FIM%1
order by REC2.ID_BANK_ACCOUNT, REC2.DOCUMENTO, REC2.DT_EMISSAO, REC2.ID_CTAREC, BAI1.DT_BAIXA)"_s.arg(
                filtro));
    q.param(u"INICIO"_s).setDate(inicio);
    q.param(u"FIM"_s).setDate(fim);
    std::vector<TLinhaDocumentoPix> r;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaDocumentoPix l;
        l.IdCtarec = q.field(0).asInteger();
        l.ContaPix = q.field(1).asString();
        l.Documento = q.field(2).asString();
        l.Historico = q.field(3).asString();
        l.Valor = q.field(4).asCurrency();
        // Compares only with the previous row, which is enough because of the sort. A receivable
        // of 100.00 with write-offs of 40.00 and 60.00 gives two rows with Valor 100.00, but
        // ValorDocumento is 100.00 and then the default amount, so the total is 100.00 and not
        // 200.00.
        l.ValorDocumento = !r.empty() && r.back().IdCtarec == l.IdCtarec ? platform::Currency() : l.Valor;
        l.Baixa = q.field(5).asDate();
        l.Recebido = q.field(6).asCurrency();
        l.Cliente = q.field(7).asString();
        l.DescricaoBanco = q.field(8).asString();
        l.ChavePix = q.field(9).asString();
        r.push_back(std::move(l));
    }
    return r;
}

// Needs a report that already has at least one page, as the first is taken unchecked.
void MontaRelatorioBoletos(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    const auto campo = [](const char *nome) { return u"[%1.%2]"_s.arg(kBoletos, QLatin1String(nome)); };
    rep::Band &conta = pagina.addBand(rep::BandKind::GroupHeader, u"GHConta"_s, 22);
    conta.condition = campo("DESCRICAO");
    conta.dataBand = u"MDBoletos"_s;
    rep::TextObject &c = conta.addText(u"MMConta"_s, 0, 2, 718, 18, campo("DESCRICAO"));
    c.style.bold = true;
    c.hAlign = rep::HAlign::Center;

    rep::Band &carteira = pagina.addBand(rep::BandKind::GroupHeader, u"GHCarteira"_s, 40);
    // The account is part of the condition because the wallet alone would not change when one
    // account ends with wallet 17 and the next begins with wallet 17; the two would share one
    // header and one count.
    carteira.condition = campo("DESCRICAO") + campo("CARTEIRA");
    carteira.dataBand = u"MDBoletos"_s;
    carteira.footer = u"GFCarteira"_s;
    carteira.addText(u"MMCarteira"_s, 0, 2, 718, 16, u"Carteira: "_s + campo("CARTEIRA")).style.bold = true;
    // The four arrays run in parallel, one entry per column, and the loop's bound of 5 must follow
    // their length. Each x is the previous x plus its width, and the last column ends at 490 + 228
    // = 718, the width of the full-width texts.
    const char *titulos[] = {"Documento", "Vencimento", "Valor do documento", "Data remessa", "Histórico"};
    const double x[] = {0, 100, 210, 370, 490};
    const double w[] = {100, 110, 160, 120, 228};
    const QString valores[] = {campo("DOCUMENTO"), u"[%1.DT_VENCTO #ddd/mm/yyyy]"_s.arg(kBoletos),
                               u"[%1.VLR_CTAREC #MascaraPreco]"_s.arg(kBoletos),
                               u"[%1.DT_TRANSMIT #ddd/mm/yyyy]"_s.arg(kBoletos), campo("HISTORICO")};
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, u"MDBoletos"_s, 34);
    md.dataSet = kBoletos;
    for (int i = 0; i < 5; ++i) {
        rep::TextObject &t =
            carteira.addText(u"MMTituloColuna%1"_s.arg(i), x[i], 21, w[i], 17, QString::fromUtf8(titulos[i]));
        t.style.bold = true;
        rep::TextObject &v = md.addText(u"MMColuna%1"_s.arg(i), x[i], 0, w[i], 16, valores[i]);
        if (i == 2)
            t.hAlign = v.hAlign = rep::HAlign::Right;
    }
    md.addText(u"MMCliente"_s, 0, 17, 718, 16, u"Cliente: "_s + campo("NOME_CLIENTE"));
    // Counts MDBoletos rows and starts again with each GHCarteira group; the footer text prints it
    // through the name in brackets.
    r.addAggregate(u"QtdCarteira"_s, rep::AggregateFunction::Count, QString(), u"MDBoletos"_s,
                   rep::AggregateReset::Group, u"GHCarteira"_s);
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, u"GFCarteira"_s, 20);
    rodape.dataBand = u"MDBoletos"_s;
    rodape.addText(u"MMQuantidade"_s, 0, 2, 300, 16, u"Quantidade emitida:  [QtdCarteira]"_s).style.bold =
        true;
    // Publishing no rows gives the data set its columns and the title a text before any read has
    // been made.
    PublicaBoletos(r, {}, TFiltroBoletos::Transmitidos);
}

void PublicaBoletos(rep::Report &r, const std::vector<TLinhaBoletoEmitido> &linhas, TFiltroBoletos filtro)
{
    // Cells are matched to columns by position, so each value in addRow must stand in the order of
    // this list.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{u"DOCUMENTO"_s, u"DT_VENCTO"_s, u"VLR_CTAREC"_s, u"HISTORICO"_s, u"DT_TRANSMIT"_s,
                    u"NOME"_s, u"CARTEIRA"_s, u"DESCRICAO"_s, u"NOME_CLIENTE"_s});
    for (const TLinhaBoletoEmitido &l : linhas)
        dados->addRow({l.Documento, data(l.Vencimento), l.Valor.toDouble(), l.Historico, data(l.Transmissao),
                       l.Banco, l.Carteira, l.Conta, l.Cliente});
    r.setDataSet(kBoletos, dados);
    // The title belongs to the base report; when it has no text of this name, the rows are still
    // published.
    if (rep::TextObject *titulo = r.findText(u"MMTituloRel"_s))
        titulo->text = filtro == TFiltroBoletos::Pendentes
                           ? u"Relatório de Boletos Pendentes de Transmissão"_s
                           : u"Relatório de Boletos Transmitidos"_s;
}

void MontaRelatorioPix(rep::Report &r)
{
    if (rep::TextObject *titulo = r.findText(u"MMTituloRel"_s))
        titulo->text = u"Documentos emitidos com QRCode PIX"_s;
    rep::ReportPage &pagina = *r.pages.front();
    const auto campo = [](const char *nome) { return u"[%1.%2]"_s.arg(kPix, QLatin1String(nome)); };
    rep::Band &conta = pagina.addBand(rep::BandKind::GroupHeader, u"GHConta"_s, 40);
    // Groups by the account's identifier while printing its description, so two accounts described
    // alike stay apart.
    conta.condition = campo("ID_BANK_ACCOUNT");
    conta.dataBand = u"MDDados"_s;
    conta.footer = u"GFConta"_s;
    conta.addText(u"MMConta"_s, 0, 2, 718, 16, u"Conta: "_s + campo("DESC_BANCO_PIX")).style.bold = true;
    const char *titulos[] = {"Documento", "Histórico", "Valor",    "Vlr. Rec.",
                             "Dt. Baixa", "Banco PIX", "Chave PIX"};
    // Same parallel arrangement with seven columns, ending at 590 + 128 = 718.
    const double x[] = {0, 80, 210, 290, 370, 470, 590};
    const double w[] = {80, 130, 80, 80, 100, 120, 128};
    const QString valores[] = {campo("DOCUMENTO"),
                               campo("HISTORICO"),
                               u"[%1.VLR_CTAREC #,0.00]"_s.arg(kPix),
                               u"[%1.VLR_RECEB #,0.00]"_s.arg(kPix),
                               u"[%1.DT_BAIXA #ddd/mm/yyyy]"_s.arg(kPix),
                               campo("DESC_BANCO_PIX"),
                               campo("CHAVE_PIX")};
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, u"MDDados"_s, 16);
    md.dataSet = kPix;
    for (int i = 0; i < 7; ++i) {
        rep::TextObject &t =
            conta.addText(u"MMTituloColuna%1"_s.arg(i), x[i], 21, w[i], 17, QString::fromUtf8(titulos[i]));
        t.style.bold = true;
        rep::TextObject &v = md.addText(u"MMColuna%1"_s.arg(i), x[i], 0, w[i], 16, valores[i]);
        if (i == 2 || i == 3)
            t.hAlign = v.hAlign = rep::HAlign::Right;
    }
    // Builds four totals, the suffix completing the names used in the texts below: those ending in
    // Conta restart at each GHConta group, those ending in Geral run over the whole report and so
    // name no group.
    for (const auto &[nome, reset] :
         {std::pair{"Conta", rep::AggregateReset::Group}, std::pair{"Geral", rep::AggregateReset::Report}}) {
        const QString sufixo = QString::fromLatin1(nome);
        // Sums VLR_DOCUMENTO, not the printed VLR_CTAREC, which repeats on every write-off row of
        // a receivable.
        r.addAggregate(u"TotalDocumentos"_s + sufixo, rep::AggregateFunction::Sum, kPix + u".VLR_DOCUMENTO"_s,
                       u"MDDados"_s, reset, reset == rep::AggregateReset::Group ? u"GHConta"_s : QString());
        r.addAggregate(u"TotalRecebidos"_s + sufixo, rep::AggregateFunction::Sum, kPix + u".VLR_RECEB"_s,
                       u"MDDados"_s, reset, reset == rep::AggregateReset::Group ? u"GHConta"_s : QString());
    }
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, u"GFConta"_s, 20);
    rodape.dataBand = u"MDDados"_s;
    rodape
        .addText(u"MMTotalDocumentos"_s, 0, 2, 350, 16, u"Total documentos: [TotalDocumentosConta #,0.00]"_s)
        .style.bold = true;
    rodape.addText(u"MMTotalRecebidos"_s, 360, 2, 358, 16, u"Total recebidos: [TotalRecebidosConta #,0.00]"_s)
        .style.bold = true;
    rep::Band &sumario = pagina.addBand(rep::BandKind::Summary, u"RSTotais"_s, 20);
    sumario
        .addText(u"MMTotalGeralDocumentos"_s, 0, 2, 350, 16,
                 u"Total Geral Documentos: [TotalDocumentosGeral #,0.00]"_s)
        .style.bold = true;
    sumario
        .addText(u"MMTotalGeralRecebidos"_s, 360, 2, 358, 16,
                 u"Total Geral Recebidos: [TotalRecebidosGeral #,0.00]"_s)
        .style.bold = true;
    PublicaPix(r, {});
}

// ID_CTAREC is not published, so the report itself cannot tell repeated receivables apart; the
// rows must arrive with ValorDocumento already settled by DocumentosPix.
void PublicaPix(rep::Report &r, const std::vector<TLinhaDocumentoPix> &linhas)
{
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{u"ID_BANK_ACCOUNT"_s, u"DOCUMENTO"_s, u"HISTORICO"_s, u"VLR_CTAREC"_s, u"VLR_DOCUMENTO"_s,
                    u"VLR_RECEB"_s, u"DT_BAIXA"_s, u"NOME"_s, u"DESC_BANCO_PIX"_s, u"CHAVE_PIX"_s});
    // Without a valid write-off date the received amount is left empty, so a pending receivable is
    // not shown as having received 0.00.
    for (const TLinhaDocumentoPix &l : linhas)
        dados->addRow({l.ContaPix, l.Documento, l.Historico, l.Valor.toDouble(), l.ValorDocumento.toDouble(),
                       l.Baixa.isValid() ? QVariant(l.Recebido.toDouble()) : QVariant(), data(l.Baixa),
                       l.Cliente, l.DescricaoBanco, l.ChavePix});
    r.setDataSet(kPix, dados);
}

} // namespace tavil::backoffice::bankfiles
