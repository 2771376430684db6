/*
 * Reads payments, receipts and bank deposits of a period and turns them into a report and
 * spreadsheets for the accountant. Queries become in-memory tables, which exporta lays out in a
 * temporary report and saves as xlsx. For paid accounts, MontaRelContasPagas builds the design and
 * ConfiguraRelContasPagas then fills in data and totals. GeraArquivosMovimento loads the receipts,
 * with card fees from TaxaCartaoRecebimento, splits them by account and writes file after file
 * until one fails. Some steps read columns by position, so the field order of those tables must
 * not change alone.
 */
#include "backoffice/reports/accounts/accountant_files.h"

#include <algorithm>

#include <QDir>
#include <QRegularExpression>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

QString taxaTexto(Currency t)
{
    return platform::FormatFloat(QStringLiteral("##0.00"), t);
}

// The SQL must name both :D1 and :D2. Callers use them in "between", so both end dates belong to
// the period.
std::shared_ptr<rep::TableReportData> consulta(platform::db::Connection &c, const QString &sql, const QDate &d1,
                                               const QDate &d2)
{
    Query q(c, sql);
    q.param(QStringLiteral("D1")).setDate(d1);
    q.param(QStringLiteral("D2")).setDate(d2);
    return LeDadosConsulta(q);
}

QString nomeArquivo(QString nome)
{
    // Slashes are replaced too, so pass a bare file name and join the folder afterwards: "Conta
    // 1/2" becomes "Conta 1-2", and a whole path would lose its folders.
    static const QRegularExpression proibidos(QStringLiteral("[/\\\\:*?\"<>|]"));
    return nome.replace(proibidos, QStringLiteral("-"));
}

// A plain table of `dados` on one page, as a spreadsheet.
// `notas`: a line "Nota: <number> <CNPJ/CPF>" under each row for its rows of the same ID.
bool exporta(const std::shared_ptr<rep::TableReportData> &dados, const std::vector<TColunaContabil> &colunas,
             const QString &arquivo, const std::shared_ptr<rep::TableReportData> &notas = nullptr)
{
    rep::Report r;
    r.addPage(QStringLiteral("Page1"));
    TabelaContabil(r, QStringLiteral("Dados"), QStringLiteral("Dados"), colunas);
    r.setDataSet(QStringLiteral("Dados"), dados);
    if (notas) {
        // The detail band hangs on the master band by name and prints the rows of Notas whose ID
        // equals that of the current row. With `notas` given, both tables therefore need an ID
        // field, even though ID is not among the printed columns.
        rep::Band &b = r.pages.front()->addBand(rep::BandKind::DetailData, QStringLiteral("DDNotas"),
                                                AlturaLinhaRelatorio);
        b.dataSet = QStringLiteral("Notas");
        b.master = QStringLiteral("MDDados");
        b.masterFields = b.detailFields = QStringLiteral("ID");
        TextoLinhaRelatorio(b, QStringLiteral("MMNota"), 4, 0, 400,
                            QStringLiteral("Nota: [Notas.NFS_NUMERO] [Notas.DOC]"), false);
        r.setDataSet(QStringLiteral("Notas"), notas);
    }
    rep::PrepareOptions opcoes;
    // The page grows with the rows instead of breaking, which keeps the sheet in one run.
    opcoes.endless = true;
    // The export is tried only after a successful prepare; a failure of either returns false.
    return r.prepare(opcoes) && rep::exportXlsx(r.prepared(), arquivo);
}

std::shared_ptr<rep::TableReportData> filtra(const rep::TableReportData &d, int coluna, const QString &valor)
{
    // The copy keeps the field names, all columns and the row order, so column positions stay
    // valid and the result can be filtered again. Values are compared as text, exactly and with
    // case; a null reads as empty text and matches an empty `valor`.
    auto r = std::make_shared<rep::TableReportData>(d.fieldNames());
    for (int i = 0; i < d.rowCount(); ++i)
        if (d.value(i, coluna).toString() == valor) {
            QVariantList l;
            for (int c = 0; c < d.fieldNames().size(); ++c)
                l << d.value(i, c);
            r->addRow(l);
        }
    return r;
}

const std::vector<TColunaContabil> &colunasPagas()
{
    // Shared by the printed report and the spreadsheet, so a change here reaches both. The widths
    // also fix where the totals of MontaRelContasPagas must stand.
    static const QString m = QStringLiteral("##0.00");
    static const std::vector<TColunaContabil> c{{"Data Pagto", "DT_BAIXA", 55, QStringLiteral("dd/mm/yyyy")},
                                                {"Número NF", "NUMERO_NOTA", 55},
                                                {"Histórico", "HISTORICO", 120},
                                                {"CNPJ", "CNPJ", 85},
                                                {"Fornecedor", "FORNECEDOR", 120},
                                                {"Valor Original", "VLR_ORIGINAL", 55, m},
                                                {"Valor Desc", "VLR_DESC", 50, m},
                                                {"Valor Acre", "VLR_ACRE", 50, m},
                                                {"Valor Pago", "VLR_PAGTO", 55, m},
                                                {"Nº Conta", "ID_CTA_PAGTO", 45},
                                                {"Conta Pagamento", "CONTA_PAGTO", 100},
                                                {"Nº Conta", "ID_CTA_ORIGEM", 45},
                                                {"Conta Origem", "CONTA_ORIGEM", 100}};
    return c;
}

} // namespace

std::shared_ptr<rep::TableReportData> CarregaContasPagasMovimento(platform::db::Connection &c, const QDate &d1,
                                                                  const QDate &d2)
{
    // ConfiguraRelContasPagas sums by position: VLR_ORIGINAL, VLR_DESC, VLR_ACRE and VLR_PAGTO
    // must stay fields 7 to 10, counted from 0. ID_BAIXA in the sort gives payments of the same
    // day a stable order.
    return consulta(c,
                    QStringLiteral("select DT_BAIXA, case when NF_NUMERO is null then NUM_DOCUMENTO else "
                                   "NF_NUMERO end as NUMERO_NOTA, HISTORICO, CNPJ, FORNECEDOR, case when "
                                   "NUM_CONTA_BANCO is null then ID_CTA_PAGTO else NUM_CONTA_BANCO end as "
                                   "ID_CTA_PAGTO, CONTA_PAGTO, VLR_ORIGINAL, VLR_DESC, VLR_ACRE, VLR_PAGTO, "
                                   "ID_CTA_ORIGEM, CONTA_ORIGEM from TV_REL_CTAPAGAS where DT_BAIXA between :D1 "
                                   "and :D2 order by DT_BAIXA, ID_BAIXA"),
                    d1, d2);
}

void MontaRelContasPagas(rep::Report &r)
{
    // The report must already have a page, as front() on an empty list is undefined.
    rep::ReportPage &p = *r.pages.front();
    p.landscape = true;
    rep::Band &ft = TabelaContabil(r, QStringLiteral("Pagas"), QStringLiteral("Pagas"), colunasPagas());
    // Each total is given as expression, left edge and width, matching its column in colunasPagas.
    // The five columns before "Valor Original" take 55 + 55 + 120 + 85 + 120 = 435, and the next
    // edges are 435 + 55 = 490, 490 + 50 = 540 and 540 + 50 = 590. Changing a width or the column
    // order means redoing these numbers.
    LinhaTotaisContabil(ft, QStringLiteral("MMTotPagas"), QStringLiteral("Total"), 0,
                        {{"[TotOriginal]", 435, 55}, {"[TotDesc]", 490, 50}, {"[TotAcre]", 540, 50},
                         {"[TotPago]", 590, 55}});
}

void ConfiguraRelContasPagas(rep::Report &r, const std::shared_ptr<rep::TableReportData> &pagas,
                             const QString &empresa)
{
    r.setVariable(QStringLiteral("Empresa"), empresa);
    DefineTituloContabil(r, QStringLiteral("Relatório de Contas Pagas (%1)").arg(empresa));
    r.setDataSet(QStringLiteral("Pagas"), pagas);
    // These names must equal the bracketed ones in the totals line of MontaRelContasPagas, and
    // their order must follow fields 7 to 10 of the table: t = 0 sums VLR_ORIGINAL, t = 3 sums
    // VLR_PAGTO.
    const char *const totais[] = {"TotOriginal", "TotDesc", "TotAcre", "TotPago"};
    for (int t = 0; t < 4; ++t) {
        // Starts again for each column. A null amount counts as 0, and a period without payments
        // sets every total to 0 instead of leaving the variable undefined.
        double soma = 0;
        for (int i = 0; i < pagas->rowCount(); ++i)
            soma += pagas->value(i, 7 + t).toDouble();
        r.setVariable(QLatin1String(totais[t]), soma);
    }
}

QString NomeArquivoContasPagas(const QString &fantasia, const QDate &d1)
{
    // The month and year come from the first day of the period alone, even if it runs into a later
    // month. A trade name such as "Loja A/B" gives "Contas Pagas Loja A-B - ...", since the
    // cleaning runs over the finished name.
    return nomeArquivo(QStringLiteral("Contas Pagas %1 - %2 %3.xlsx")
                           .arg(fantasia.trimmed(), shared::NomeMes(d1.month()).trimmed())
                           .arg(d1.year()));
}

bool ExportaContasPagas(const std::shared_ptr<rep::TableReportData> &pagas, const QString &arquivo)
{
    // Only the table goes out; the totals line belongs to the design of MontaRelContasPagas.
    return exporta(pagas, colunasPagas(), arquivo);
}

TTaxaCartaoRecebimento TaxaCartaoRecebimento(Currency vlrCartao, int idFmaNfce, int idPortador, int numParcelas,
                                             Currency vlrCtarec, const TTaxasCartaoMovimento &t)
{
    // Any fee other than zero is returned as recorded, with an empty rate text because no rate was
    // applied. Payment forms other than 3 leave here too, then with a fee of zero.
    if (vlrCartao != Currency() || idFmaNfce != 3)
        return {vlrCartao, {}};
    // Stays null for an acquirer without instalment ranges; the Diners case and unknown ids are
    // told apart below.
    const std::array<Currency, 3> *marca = nullptr;
    switch (idPortador) {
    case 2: marca = &t.visa; break;
    case 3: marca = &t.mastercard; break;
    case 10: marca = &t.american; break;
    case 18: marca = &t.elo; break;
    case 19: marca = &t.hipercard; break;
    default: break;
    }
    Currency taxa;
    if (marca) {
        // Index into the brand's three rates: 0 or 1 instalment gives 0, 2 to 6 gives 1, 7 to 12
        // gives 2. Above 12 there is no range, and -1 leaves the rate at zero rather than reading
        // past the array.
        const int faixa = numParcelas <= 1 ? 0 : numParcelas <= 6 ? 1 : numParcelas <= 12 ? 2 : -1;
        if (faixa >= 0)
            taxa = (*marca)[faixa];
    } else if (idPortador == 12) {
        taxa = t.diners;
    }
    // A rate of zero or less means no fee, and the text stays empty so that the TX column shows
    // nothing instead of a zero rate.
    if (taxa <= Currency())
        return {Currency(), {}};
    // The rate is a percentage of the original value, not of the amount received: 200.00 at 1.50
    // gives 200 * 1.5 / 100 = 3.00.
    return {Currency::fromDouble(vlrCtarec.toDouble() * taxa.toDouble() / 100.0), taxaTexto(taxa)};
}

std::shared_ptr<rep::TableReportData> CarregaRecebimentosMovimento(platform::db::Connection &c, const QDate &d1,
                                                                   const QDate &d2, const TTaxasCartaoMovimento &t)
{
    Query q(c, QStringLiteral("select DT_BAIXA, VLR_CTAREC, VLR_RECEBIDO, VLR_CARTAO, BANCO, CONTA, VLR_JURO, "
                              "VLR_ACRES, VLR_DESC, CPF_CNPJ, HISTORICO, ID_PORTADOR, DESC_PORTADOR, "
                              "NF_NUMERO_SERVICO, case when NF_NUMERO_SERVICO > 0 then null else NF_NUMERO end as "
                              "NF_NUMERO, NSU_CARTAO, ID_FMANFCE, NUM_PARCELAS from TV_MOVIMENTO_CONTAS where "
                              "DT_BAIXA between :D1 and :D2 order by DT_BAIXA, NF_NUMERO, ID_BAIXA"));
    q.param(QStringLiteral("D1")).setDate(d1);
    q.param(QStringLiteral("D2")).setDate(d2);
    // The values of addRow below must follow this order. GeraArquivosMovimento finds BANCO and
    // CONTA at positions 14 and 15, so a new field goes at the end or those numbers change with
    // it.
    auto r = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("DT_BAIXA"), QStringLiteral("VLR_CTAREC"), QStringLiteral("VLR_ACRES"),
        QStringLiteral("VLR_JURO"), QStringLiteral("VLR_DESC"), QStringLiteral("DES_CARTAO"),
        QStringLiteral("TOTAL"), QStringLiteral("CPF_CNPJ"), QStringLiteral("NF_NUMERO"),
        QStringLiteral("NF_NUMERO_SERVICO"), QStringLiteral("HISTORICO"), QStringLiteral("DESC_PORTADOR"),
        QStringLiteral("NSU_CARTAO"), QStringLiteral("TX"), QStringLiteral("BANCO"), QStringLiteral("CONTA")});
    q.open();
    const auto texto = [&q](const char *n) { return q.field(QLatin1String(n)).asString(); };
    const auto moeda = [&q](const char *n) { return q.field(QLatin1String(n)).asCurrency(); };
    for (; !q.eof(); q.next()) {
        const TTaxaCartaoRecebimento taxa =
            TaxaCartaoRecebimento(moeda("VLR_CARTAO"), q.field(QStringLiteral("ID_FMANFCE")).asInteger(),
                                  q.field(QStringLiteral("ID_PORTADOR")).asInteger(),
                                  q.field(QStringLiteral("NUM_PARCELAS")).asInteger(), moeda("VLR_CTAREC"), t);
        // The null is kept, because asInteger alone would lose the difference between no invoice
        // and a number, and the cell should stay empty.
        const QVariant nf = q.field(QStringLiteral("NF_NUMERO")).isNull()
                                ? QVariant()
                                : QVariant(q.field(QStringLiteral("NF_NUMERO")).asInteger());
        const QVariant nfs = q.field(QStringLiteral("NF_NUMERO_SERVICO")).isNull()
                                 ? QVariant()
                                 : QVariant(q.field(QStringLiteral("NF_NUMERO_SERVICO")).asInteger());
        // TOTAL takes off only the fee recorded in the row; one worked out from the rates appears
        // in DES_CARTAO and TX and leaves TOTAL unchanged. CONTA is trimmed here, before it serves
        // as a grouping key, so padding does not split an account in two.
        r->addRow({q.field(QStringLiteral("DT_BAIXA")).asDate(), moeda("VLR_CTAREC").toDouble(),
                   moeda("VLR_ACRES").toDouble(), moeda("VLR_JURO").toDouble(), moeda("VLR_DESC").toDouble(),
                   taxa.valor.toDouble(), (moeda("VLR_RECEBIDO") - moeda("VLR_CARTAO")).toDouble(),
                   texto("CPF_CNPJ").trimmed(), nf, nfs, texto("HISTORICO"), texto("DESC_PORTADOR"),
                   texto("NSU_CARTAO"), taxa.taxa, texto("BANCO"), texto("CONTA").trimmed()});
    }
    return r;
}

TArquivosMovimento GeraArquivosMovimento(platform::db::Connection &c, const QDate &d1, const QDate &d2,
                                         const TTaxasCartaoMovimento &taxas, const QString &pasta)
{
    // Filled step by step and returned as it stands when a file fails: `arquivos` then holds the
    // files written so far and `completo` stays false. `pasta` must end with a separator, because
    // file names are simply appended to it.
    TArquivosMovimento a;
    a.pasta = pasta;
    QDir().mkpath(pasta);
    // Taken from the first day only, so a period over several months still carries the name of its
    // first one.
    const QString mes = shared::NomeMes(d1.month()).trimmed() + QLatin1Char(' ') + QString::number(d1.year());
    const QString m = QStringLiteral("##0.00");
    const auto recebimentos = CarregaRecebimentosMovimento(c, d1, d2, taxas);
    // the receiving accounts in the order of their names
    QList<QPair<QString, QString>> bancos;
    // Collects each bank and account pair once. Without receipts the list stays empty, no receipts
    // file is written, and the deposit files still follow.
    for (int i = 0; i < recebimentos->rowCount(); ++i) {
        const QPair<QString, QString> b{recebimentos->value(i, 14).toString(), recebimentos->value(i, 15).toString()};
        if (!bancos.contains(b))
            bancos << b;
    }
    // Pairs compare by bank first and by account within the same bank.
    std::sort(bancos.begin(), bancos.end());
    // BANCO and CONTA are left out as columns, since each file covers a single pair and has it in
    // its name.
    const std::vector<TColunaContabil> colunas{
        {"Data Pgto.", "DT_BAIXA", 60, QStringLiteral("dd/mm/yyyy")},
        {"Valor Original", "VLR_CTAREC", 60, m},
        {"Outras Des.", "VLR_ACRES", 50, m},
        {"Juros", "VLR_JURO", 50, m},
        {"Desconto", "VLR_DESC", 50, m},
        {"Des. Cartão", "DES_CARTAO", 50, m},
        {"Total recebido", "TOTAL", 60, m},
        {"CNPJ / CPF", "CPF_CNPJ", 80},
        {"NF Venda", "NF_NUMERO", 40},
        {"NF Serv.", "NF_NUMERO_SERVICO", 40},
        {"Histórico", "HISTORICO", 100},
        {"Portador", "DESC_PORTADOR", 60},
        {"CV", "NSU_CARTAO", 40},
        {"TX", "TX", 30}};
    for (const auto &[banco, conta] : bancos) {
        // Account "123" at bank "Banco X" gives "123 Banco X"; the outer trim drops the loose
        // space when one of them is empty.
        const QString linha = (conta + QLatin1Char(' ') + banco).trimmed();
        const QString nome =
            nomeArquivo(QStringLiteral("Contas Recebidas - %1 (%2).xlsx").arg(mes, linha));
        // Two passes pick the pair, bank first and then account, as the same account number may
        // occur at different banks.
        auto doBanco = filtra(*recebimentos, 14, banco);
        auto daConta = filtra(*doBanco, 15, conta);
        if (!exporta(daConta, colunas, pasta + nome))
            return a;
        // Added only after the export succeeded, so both lists name files that exist.
        a.arquivos << nome;
        a.bancos << linha;
    }
    // The coalesce on DEP_NAO_IDENTIFICADO matters: in SQL a null compared with <> 'S' is not
    // true, and unmarked deposits would drop out. The left join keeps movements without a matching
    // chart account.
    const auto depositos = consulta(
        c,
        QStringLiteral("select tm.DT_MOVTO, coalesce(tm.VLR_MOVTO, 0) as VLR_MOVTO, tm.HISTORICO, tpl.DESCRICAO "
                       "from TB_MOVDIARIO tm left join TB_PLANO_CONTAS tpl on tm.ID_CTAPLA = tpl.ID_CTAPLA "
                       "where tm.HISTORICO like 'Dep%' and coalesce(tm.DEP_NAO_IDENTIFICADO, '') <> 'S' and "
                       "tm.DT_MOVTO between :D1 and :D2 and tm.TIP_MOVTO = 'D' order by tpl.DESCRICAO, tm.DT_MOVTO"),
        d1, d2);
    // The name is set before the export, so `depositos` alone does not prove that the file was
    // written; `arquivos` does.
    a.depositos = nomeArquivo(QStringLiteral("Lançamento Saída Bancos - %1.xlsx").arg(mes));
    if (!exporta(depositos,
                 {{"Data", "DT_MOVTO", 70, QStringLiteral("dd/mm/yyyy")},
                  {"Valor", "VLR_MOVTO", 80, m},
                  {"Histórico", "HISTORICO", 300},
                  {"Banco", "DESCRICAO", 200}},
                 pasta + a.depositos))
        return a;
    a.arquivos << a.depositos;
    // deposits located later, then those still without identification
    const auto naoLocalizados = consulta(
        c,
        QStringLiteral(
            "select dl.ID, loc.DT_MOVTO, nl.DT_MOVTO_REAL as DT_REAL, loc.VLR_MOVTO as VALOR, case when "
            "loc.HISTORICO starting with 'Est - ' then substring(loc.HISTORICO from 7) else loc.HISTORICO end "
            "as HISTORICO, p.DESCRICAO as CONTA, loc.DT_MOVTO as DT_LOCALIZADO "
            "from TB_DEP_LOCALIZADOS dl join TB_MOVDIARIO loc on loc.ID_MOVTO = dl.ID_MOVTO_LOCALIZADO "
            "left join TB_MOVDIARIO nl on nl.ID_MOVTO = dl.ID_MOVTO_NAO_LOCALIZADO "
            "left join TB_PLANO_CONTAS p on p.ID_CTAPLA = loc.ID_CTAPLA where loc.DT_MOVTO between :D1 and :D2 "
            "union all select 0, m.DT_MOVTO, m.DT_MOVTO_REAL, m.VLR_MOVTO, case when m.HISTORICO starting with "
            "'Est - ' then substring(m.HISTORICO from 7) else m.HISTORICO end, p.DESCRICAO, null "
            "from TB_MOVDIARIO m left join TB_PLANO_CONTAS p on p.ID_CTAPLA = m.ID_CTAPLA "
            "where m.DEP_NAO_IDENTIFICADO = 'S' and m.TIP_MOVTO = 'D' and m.DT_MOVTO between :D1 and :D2 and "
            "not exists (select 1 from TB_DEP_LOCALIZADOS d where d.ID_MOVTO_NAO_LOCALIZADO = m.ID_MOVTO) "
            "order by 2"),
        d1, d2);
    // the service invoices of the sales tied to each located deposit
    const auto notas = consulta(
        c,
        QStringLiteral("select dl.ID, nfs.NFS_NUMERO, coalesce(nullif(trim(cli.CNPJ), ''), cli.CPF) as DOC "
                       "from TB_DEP_LOCALIZADOS dl join TB_MOVDIARIO loc on loc.ID_MOVTO = dl.ID_MOVTO_LOCALIZADO "
                       "join TB_NF_DEP_LOCALIZADOS nd on nd.ID_DEP_LOCALIZADO = dl.ID "
                       "join TB_NFSE nfs on nfs.ID_NFVENDA = nd.ID_NFVENDA "
                       "left join TB_NFVENDA nf on nf.ID_NFVENDA = nd.ID_NFVENDA "
                       "left join V_CLIENTES cli on cli.ID_CLIENTE = nf.ID_CLIENTE "
                       "where loc.DT_MOVTO between :D1 and :D2 and nfs.NFS_NUMERO is not null "
                       "order by dl.ID, nfs.NFS_NUMERO"),
        d1, d2);
    // The rows for this file come from a union sorted as a whole by its second field, DT_MOVTO, so
    // located and unidentified deposits mix by date. The "not exists" keeps a located deposit from
    // appearing again as unidentified, and unidentified rows have ID 0 and an empty "Data Baixa".
    // The prefix "Est - " has 6 characters, hence the substring from 7: "Est - Dep 10" becomes
    // "Dep 10".
    a.naoIdentificados = nomeArquivo(QStringLiteral("Lançamentos Não Identificados - %1.xlsx").arg(mes));
    // `notas` goes along so that each located deposit shows its service invoices below it, joined
    // by the ID both queries take from TB_DEP_LOCALIZADOS.
    if (!exporta(naoLocalizados,
                 {{"Data movto", "DT_MOVTO", 70, QStringLiteral("dd/mm/yyyy")},
                  {"Data Dep.", "DT_REAL", 70, QStringLiteral("dd/mm/yyyy")},
                  {"Valor", "VALOR", 80, m},
                  {"Histórico", "HISTORICO", 250},
                  {"Conta", "CONTA", 150},
                  {"Data Baixa", "DT_LOCALIZADO", 80, QStringLiteral("dd/mm/yyyy")}},
                 pasta + a.naoIdentificados, notas))
        return a;
    a.arquivos << a.naoIdentificados;
    // Reached only when no export above returned early.
    a.completo = true;
    return a;
}

QString MensagemArquivosMovimento(const TArquivosMovimento &a)
{
    // Expects a result with `completo` set: the last sentence names the deposit files without
    // checking that they were written. Lines are parted by a bare carriage return.
    QString t = QStringLiteral("Os arquivos dos bancos listados abaixo foram gerados em: ") + a.pasta;
    for (const QString &b : a.bancos)
        t += QLatin1Char('\r') + b;
    return t + QStringLiteral("\r\rGerado também os arquivos: ") + a.depositos + QStringLiteral(" e ") +
           a.naoIdentificados;
}

TEmpresaContasPagas EmpresaContasPagas(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select NOME, CNPJ, NOME_FANTA from TB_EMITENTE"));
    q.open();
    // Only the first row counts, and its fields are read by their position in the select. The
    // separator is added even when the CNPJ is empty, and the trade name is left untrimmed because
    // NomeArquivoContasPagas trims it.
    if (q.eof())
        return {};
    return {q.field(0).asString().trimmed() + QStringLiteral(" - ") + q.field(1).asString().trimmed(),
            q.field(2).asString()};
}

} // namespace tavil::backoffice
