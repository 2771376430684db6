/*
 * Fills a report with the record ("Ficha") or the history ("Histórico") of one supplier or one
 * customer, and supplies the check-list captions that choose its parts. Each builder sets the
 * title, reads the person into a one-row data set, adds blocks that refer to it through
 * "[DataSet.FIELD]" expressions, and then adds the period tables through secao. The position of a
 * caption in ItensFichaCliente or ItensFichaFornecedor is the number the builders hand to marcado,
 * so the lists and those numbers must change together. The base design must already be loaded in
 * the report, because titulo looks up its text objects.
 */
#include "backoffice/reports/registrations/people_reports.h"

#include "backoffice/reports/registrations/customer_record_parts.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/reports/report_functions.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// Formats an amount with a decimal comma and thousands dots, without depending on the system
// locale. 1234567.89 becomes "1234567,89", then dots go in at positions 4 and 1, giving
// "1.234.567,89".
QString reais(Currency v)
{
    QString s = QString::number(v.toDouble(), 'f', 2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const int virgula = s.indexOf(QLatin1Char(','));
    // Walking from right to left keeps the remaining positions valid after an insertion. The lower
    // bound is 1 for negative amounts so that no dot lands right after the sign: for "-123,45" the
    // comma is at 4, i starts at 1 and the loop ends at once.
    for (int i = virgula - 3; i > (s.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

// Tells whether check-list item i is selected. A position past the end of the list counts as
// selected, so an empty list selects everything. That is why callers add o.historico, or
// o.ramoOtica, for items that exist only in those modes: a list of four captions would otherwise
// answer true for item 4.
bool marcado(const TOpcoesFicha &o, int i)
{
    return i < o.marcados.size() ? o.marcados.at(i) : true;
}

// Joins the address columns of the current row, leaving out the separators of empty parts: "Rua",
// "Central", "10" and "Sala 2" give "Rua Central, 10 - Sala 2". The query must select the four
// END_ columns read here; the district is appended by the callers.
QString endereco(const Query &q)
{
    QString e = q.field("END_TIPO").asString().trimmed() + QLatin1Char(' ') +
                q.field("END_LOGRAD").asString().trimmed();
    if (!q.field("END_NUMERO").asString().trimmed().isEmpty())
        e += QStringLiteral(", ") + q.field("END_NUMERO").asString().trimmed();
    if (!q.field("END_COMPLE").asString().trimmed().isEmpty())
        e += QStringLiteral(" - ") + q.field("END_COMPLE").asString().trimmed();
    // The space between type and street is added even when one of them is empty; this trim removes
    // it from the ends.
    return e.trimmed();
}

// Puts the area code in parentheses before the number, or returns the number alone when there is
// no area code.
QString fone(const Query &q, const char *ddd, const char *numero)
{
    const QString d = q.field(QString::fromLatin1(ddd)).asString().trimmed();
    const QString n = q.field(QString::fromLatin1(numero)).asString().trimmed();
    // The two-argument arg fills both places in one pass, so a percent sign inside the area code
    // is not taken for a placeholder.
    return d.isEmpty() ? n : QStringLiteral("(%1) %2").arg(d, n);
}

// Gives a date column as text, or an empty string when it is null, so that a blank date prints as
// nothing.
QString data(const Query &q, const char *campo)
{
    const auto f = q.field(QString::fromLatin1(campo));
    // This is a Qt pattern, where the month is "MM" and "mm" means minutes. The column masks of
    // the sections below write the month as "mm" and the minutes as "nn"; the two notations can't
    // be exchanged.
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Binds the person's key and the period by name. Every statement run through secao, and the one in
// HistoricoCompras, therefore has to use exactly :ID, :PMDATAINICIAL and :PMDATAFINAL. A name is
// set once even where the text repeats it.
void periodo(Query &q, int id, const TOpcoesFicha &o)
{
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("PMDATAINICIAL")).setDate(o.inicial);
    q.param(QStringLiteral("PMDATAFINAL")).setDate(o.final);
}

// Adds the addresses of TB_CLI_END_CMPL / TB_FOR_END_CMPL of one type as a block per address.
void enderecos(rep::Report &r, platform::db::Connection &conexao, const QString &tabela,
               const QString &campoId, int id, int tipo, const QString &nome, const QString &titulo)
{
    // Table and key column can't be bound as parameters, so they are placed in the text and must
    // come from literals, as the callers do. The left join keeps an address whose city isn't
    // found; its city and state are then blank.
    Query q(conexao,
            QStringLiteral(
                "select E.END_TIPO, E.END_LOGRAD, E.END_NUMERO, E.END_COMPLE, E.END_BAIRRO, E.END_CEP, "
                "C.NOME as CIDADE, C.SIGLA_UF from %1 E left join TB_CIDADE_SIS C on "
                "C.ID_CIDADE = E.ID_CIDADE where E.%2 = :ID and E.ID_TIPOEND = :TIPO")
                .arg(tabela, campoId));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("TIPO")).setInteger(tipo);
    // These names fix the order of the values in addRow below and are the fields the block's
    // expressions refer to.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ENDERECO"), QStringLiteral("MUNICIPIO"), QStringLiteral("CEP")});
    // The query is read to its end here, so the report works from rows held in memory and does not
    // need this statement open later.
    for (q.open(); !q.eof(); q.next())
        dados->addRow(
            {endereco(q) + QStringLiteral(" - Bairro: ") + q.field("END_BAIRRO").asString().trimmed(),
             q.field("CIDADE").asString().trimmed() + QStringLiteral(" - ") + q.field("SIGLA_UF").asString(),
             q.field("END_CEP").asString()});
    r.setDataSet(nome, dados);
    rep::Band &b = AdicionaBloco(r, nome, titulo,
                                 {{QStringLiteral("Endereço:"), QStringLiteral("[%1.ENDERECO]").arg(nome)},
                                  {QStringLiteral("Município:"), QStringLiteral("[%1.MUNICIPIO]").arg(nome)},
                                  {QStringLiteral("CEP:"), QStringLiteral("[%1.CEP]").arg(nome)}},
                                 nome);
    // A person with no address of this type gets no block at all, rather than one with empty
    // captions. MontaRelatorioCliente narrows this value further with the check list, so it has to
    // be set before that.
    b.visible = dados->rowCount() > 0;
}

// Adds one table section and fills it from sql. The layout and a data set are registered in both
// cases; only the reading depends on exibir. The field names in s.colunas must match the column
// names or aliases of the statement.
void secao(rep::Report &r, platform::db::Connection &conexao, const SecaoTabela &s, const QString &sql,
           int id, const TOpcoesFicha &o, bool exibir)
{
    AdicionaSecaoTabela(r, s);
    // A section that isn't wanted costs no query. It still receives an empty data set with the
    // same field names, so the layout added above has something to refer to, and the section is
    // then switched off.
    if (!exibir) {
        QStringList campos;
        for (const ColunaSecao &c : s.colunas)
            campos << c.campo;
        r.setDataSet(s.nome, std::make_shared<rep::TableReportData>(campos));
        ExibeSecao(r, s.nome, false, false);
        return;
    }
    Query q(conexao, sql);
    periodo(q, id, o);
    auto dados = LeDadosConsulta(q);
    r.setDataSet(s.nome, dados);
    // The last argument tells ExibeSecao that the query ran but found nothing, which differs from
    // the section being switched off above.
    ExibeSecao(r, s.nome, true, dados->rowCount() == 0);
}

// Builds a data set of exactly one row, for values already computed in code. Names and values are
// paired by position.
std::shared_ptr<rep::TableReportData> linhaUnica(const QStringList &nomes, const QVariantList &valores)
{
    auto d = std::make_shared<rep::TableReportData>(nomes);
    d->addRow(valores);
    return d;
}

// "Histórico de compras": the dates and values of the first and the last sale documents of the period
// (the value is the sum of the document's items; the first by date, exit time and number).
void HistoricoCompras(rep::Report &r, platform::db::Connection &conexao, int id, const TOpcoesFicha &o,
                      const QString &documentos, bool exibir)
{
    // Builds a scalar subselect with the item total of the first document in the given order;
    // "asc" gives the oldest and "desc" the newest. Date, exit time and number decide in that
    // order between documents of the same day. The arg call applies only to the last literal, so
    // the text of documentos is not scanned for placeholders. That text must use the alias TNV.
    const auto documento = [&](const char *ordem) {
        return QStringLiteral("(select sum(I.VLR_TOTAL) from TB_NFV_ITEM I where I.ID_NFVENDA = (select "
                              "first 1 TNV.ID_NFVENDA from TB_NFVENDA TNV where ") +
               documentos +
               QStringLiteral(" order by TNV.DT_EMISSAO %1, TNV.HR_SAIDA %1, TNV.NF_NUMERO %1))")
                   .arg(QLatin1String(ordem));
    };
    const QStringList campos{QStringLiteral("PRIMEIRA"), QStringLiteral("VALOR_PRIMEIRA"),
                             QStringLiteral("ULTIMA"), QStringLiteral("VALOR_ULTIMA")};
    // Created before the check so that the block's expressions have their data set even when the
    // part is switched off or no sale is found.
    auto dados = std::make_shared<rep::TableReportData>(campos);
    if (exibir) {
        // RDB$DATABASE is Firebird's one-row system table, so this statement returns exactly one
        // row, and the four subselects become its columns. Dates and values are computed apart,
        // but they agree on the day, because the subselects for the values sort by DT_EMISSAO
        // first.
        Query q(conexao, QStringLiteral("select (select min(TNV.DT_EMISSAO) from TB_NFVENDA TNV where ") +
                             documentos + QStringLiteral(") as PRIMEIRA, ") + documento("asc") +
                             QStringLiteral(" as VALOR_PRIMEIRA, (select max(TNV.DT_EMISSAO) from TB_NFVENDA "
                                            "TNV where ") +
                             documentos + QStringLiteral(") as ULTIMA, ") + documento("desc") +
                             QStringLiteral(" as VALOR_ULTIMA from RDB$DATABASE"));
        periodo(q, id, o);
        q.open();
        // With no documents in the period min() is null, no row is added and the block stays
        // hidden. A document without items has a null sum, which prints as "R$ 0,00" beside its
        // date.
        if (!q.field("PRIMEIRA").isNull())
            dados->addRow({data(q, "PRIMEIRA"),
                           QStringLiteral("R$ ") + reais(q.field("VALOR_PRIMEIRA").isNull()
                                                             ? Currency()
                                                             : q.field("VALOR_PRIMEIRA").asCurrency()),
                           data(q, "ULTIMA"),
                           QStringLiteral("R$ ") + reais(q.field("VALOR_ULTIMA").isNull()
                                                             ? Currency()
                                                             : q.field("VALOR_ULTIMA").asCurrency())});
    }
    r.setDataSet(QStringLiteral("HistCompras"), dados);
    // AdicionaBloco returns the new band, so its visibility can be set in the same statement.
    AdicionaBloco(r, QStringLiteral("HistCompras"), QStringLiteral("Histórico de compras"),
                  {{QStringLiteral("Data Primeira compra:"), QStringLiteral("[HistCompras.PRIMEIRA]")},
                   {QStringLiteral("Valor Primeira compra:"), QStringLiteral("[HistCompras.VALOR_PRIMEIRA]")},
                   {QStringLiteral("Data Última compra:"), QStringLiteral("[HistCompras.ULTIMA]")},
                   {QStringLiteral("Valor Última compra:"), QStringLiteral("[HistCompras.VALOR_ULTIMA]")}},
                  QStringLiteral("HistCompras"))
        .visible = exibir && dados->rowCount() > 0;
}

// A date column as "dd/mm/yyyy" text (empty when null).
QString DataSql(const QString &campo)
{
    // Arg replaces the three occurrences of %1 with the same column. 5 March 2024 gives
    // '05/03/2024', the lpad calls supplying the zeros. In SQL a null operand makes the whole
    // concatenation null, and the outer coalesce turns that into ''; without it a null start date
    // would blank the entire period text of a rental.
    return QStringLiteral(
               "coalesce(lpad(extract(day from %1), 2, '0') || '/' || lpad(extract(month from %1), 2, "
               "'0') || '/' || extract(year from %1), '')")
        .arg(campo);
}

// Sets the heading for either mode. MMTituloRel must exist in the design, since it is used without
// a check, whereas MMSubtituloRel is optional and shows only in history mode.
void titulo(rep::Report &r, bool historico, const QString &historicoTxt, const QString &fichaTxt)
{
    r.findText(QStringLiteral("MMTituloRel"))->text = historico ? historicoTxt : fichaTxt;
    if (rep::TextObject *sub = r.findText(QStringLiteral("MMSubtituloRel")))
        sub->visible = historico;
}

} // namespace

// Captions of the customer check list. Positions 0 to 3 exist in both modes and 4 to 19 only in
// history mode. MontaRelatorioCliente refers to them by number, so inserting a caption in the
// middle shifts the meaning of the later ones.
QStringList ItensFichaCliente(bool historico, bool ramoOtica)
{
    QStringList itens{QStringLiteral("Endereço Principal"), QStringLiteral("Dados Adicionais"),
                      QStringLiteral("Endereço de Cobrança"), QStringLiteral("Endereço de Entrega")};
    if (!historico)
        return itens;
    itens << QStringLiteral("Vendas") << QStringLiteral("ECF") << QStringLiteral("Contas a Receber")
          << QStringLiteral("Contas Recebidas") << QStringLiteral("Orçamentos/Pedidos Pendentes")
          << QStringLiteral("Ordens de Serviço Pendentes") << QStringLiteral("Cheques a Receber")
          << QStringLiteral("Cheques Recebidos") << QStringLiteral("Locações")
          << QStringLiteral("Condicionais") << QStringLiteral("Cobranças")
          << QStringLiteral("E-mails enviados (SMTP)") << QStringLiteral("Formas de pagamentos mais usadas")
          << QStringLiteral("Primeira e última compra") << QStringLiteral("Maior compra")
          << QStringLiteral("Crédito do cliente");
    // Kept last, at position 20, so that its absence moves no other item.
    if (ramoOtica)
        itens << QStringLiteral("Receitas (Ótica) Pendentes");
    return itens;
}

// Captions of the supplier check list: 0 and 1 in both modes, 2 to 4 (purchases, payable, paid) in
// history mode only. MontaRelatorioFornecedor uses these positions.
QStringList ItensFichaFornecedor(bool historico)
{
    QStringList itens{QStringLiteral("Endereço"), QStringLiteral("Dados Adicionais")};
    if (historico)
        itens << QStringLiteral("Compras") << QStringLiteral("Contas a Pagar")
              << QStringLiteral("Contas Pagas");
    return itens;
}

// A limit of zero means no limit, so the credit is ignored in that case. A credit of exactly zero
// still counts as available. An exceeded credit is formatted with its own sign, unlike in
// TextoLimiteFornecedor, which turns it positive.
QString TextoLimiteCliente(Currency limite, Currency credito)
{
    if (limite == Currency())
        return QStringLiteral("Ilimitado");
    const QString valor = platform::FormatFloat(QStringLiteral("0.00"), credito);
    return credito >= Currency() ? QStringLiteral("Disponível: ") + valor
                                 : QStringLiteral("Ultrapassado: ") + valor;
}

// Returns the credit limit less the supplier's open payables, or zero when the supplier isn't
// found. The result goes negative when more is owed than allowed: a limit of 1000 with 1200 open
// gives -200.
Currency DisponivelFornecedor(platform::db::Connection &conexao, int idFornecedor)
{
    // Open means unpaid, not cancelled, and not tied to a cancelled purchase. A payable without a
    // purchase has a null STATUS after the left join; the coalesce makes it '' so that it still
    // counts, since comparing null with 'C' would drop the row. The coalesce around the sum covers
    // a supplier with nothing open.
    Query q(
        conexao,
        QStringLiteral(
            "select coalesce(F.LIMITE, 0) as LIMITE, (select coalesce(sum(P.VLR_CTAPAG), 0) "
            "from V_CONTAS_PAGAR P left join TB_NFCOMPRA NC on NC.ID_NFCOMPRA = P.ID_NFCOMPRA "
            "where P.ID_FORNEC = F.ID_FORNEC and P.DT_PAGTO is null and P.CANCELADA = 'N' "
            "and coalesce(NC.STATUS, '') <> 'C') as ABERTO from TB_FORNECEDOR F where F.ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    q.open();
    if (q.eof())
        return Currency();
    return q.field("LIMITE").asCurrency() - q.field("ABERTO").asCurrency();
}

// Returns the limit, the caption and the amount as three texts. With limit 1000 and disponivel
// -200 they are "R$ 1.000,00", "Ultrapassado:" and "R$ 200,00". The caption already tells the
// direction, so the amount loses its sign.
TLimiteFornecedor TextoLimiteFornecedor(Currency limite, Currency disponivel)
{
    // Zero means unlimited. Caption and amount are then empty, so the line that shows them in
    // "Dados Adicionais" has no text.
    if (limite == Currency())
        return {QStringLiteral("Ilimitado"), QString(), QString()};
    const bool ultrapassado = disponivel < Currency();
    return {QStringLiteral("R$ ") + reais(limite),
            ultrapassado ? QStringLiteral("Ultrapassado:") : QStringLiteral("Disponível:"),
            QStringLiteral("R$ ") + reais(ultrapassado ? Currency() - disponivel : disponivel)};
}

// Builds the whole supplier report. If the supplier isn't found, the data set "Fornecedor" stays
// empty but the blocks and sections are still added. The history tables need both o.historico and
// their item in the check list.
void MontaRelatorioFornecedor(rep::Report &r, platform::db::Connection &conexao, int id,
                              const TOpcoesFicha &o)
{
    titulo(r, o.historico, QStringLiteral("Histórico do Fornecedor"), QStringLiteral("Ficha do Fornecedor"));
    // The lookups are left joins, so a supplier without city, line of business or country is still
    // returned, with those texts blank.
    Query q(conexao,
            QStringLiteral("select F.*, C.NOME as CIDADE, C.SIGLA_UF as UF, R.DESCRICAO as RAMO, "
                           "P.NOME as NOME_PAIS from V_FORNECEDORES F "
                           "left join TB_CIDADE_SIS C on C.ID_CIDADE = F.ID_CIDADE "
                           "left join TB_RAMO_SIS R on R.ID_RAMO = F.ID_RAMO "
                           "left join TB_PAIS_SIS P on P.ID_PAIS = F.ID_PAIS where F.ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // The order here must be the order of the values passed to addRow below. A field added in only
    // one of the two places shifts the later values under wrong names.
    const QStringList campos{
        QStringLiteral("IDENT"),      QStringLiteral("NOME_FANTA"), QStringLiteral("CONTATO"),
        QStringLiteral("CNPJ"),       QStringLiteral("INSC_ESTAD"), QStringLiteral("EMAIL"),
        QStringLiteral("ENDERECO"),   QStringLiteral("MUNICIPIO"),  QStringLiteral("CEP"),
        QStringLiteral("FONES"),      QStringLiteral("PRICOMP"),    QStringLiteral("LIMITE"),
        QStringLiteral("DISP_ROT"),   QStringLiteral("DISP_VAL"),   QStringLiteral("ADICIONAL1"),
        QStringLiteral("ADICIONAL2"), QStringLiteral("OBSERVACAO"), QStringLiteral("INSC_MUNIC"),
        QStringLiteral("EMAIL_NFE"),  QStringLiteral("RAMO"),       QStringLiteral("PAIS"),
        QStringLiteral("ULTCOMP")};
    auto dados = std::make_shared<rep::TableReportData>(campos);
    if (!q.eof()) {
        // The available amount comes from a separate query that runs while q is still open on the
        // supplier's row. It is computed even when the limit is zero, in which case
        // TextoLimiteFornecedor ignores it.
        const TLimiteFornecedor lim =
            TextoLimiteFornecedor(q.field("LIMITE").asCurrency(), DisponivelFornecedor(conexao, id));
        // In the first value the key is filled in before the name, so placeholder-like text inside
        // a name is left as it is. The phones are filled by a single arg call for the same effect.
        dados->addRow(
            {QStringLiteral("%1 - %2").arg(id).arg(q.field("NOME").asString()),
             q.field("NOME_FANTA").asString(),
             q.field("CONTATO").asString(),
             q.field("CNPJ").asString(),
             q.field("INSC_ESTAD").asString(),
             q.field("EMAIL_CONT").asString(),
             endereco(q) + QStringLiteral(" Bairro: ") + q.field("END_BAIRRO").asString().trimmed(),
             q.field("CIDADE").asString().trimmed() + QStringLiteral(" - ") + q.field("UF").asString(),
             q.field("END_CEP").asString(),
             QStringLiteral("Fax: %1  Fone Comer.: %2  Celular.: %3  0800: %4")
                 .arg(fone(q, "DDD_FAX", "FONE_FAX"), fone(q, "DDD_COMER", "FONE_COMER"),
                      fone(q, "DDD_CELUL", "FONE_CELUL"), q.field("FONE_0800").asString().trimmed()),
             data(q, "DT_PRICOMP"),
             lim.limite,
             lim.rotulo,
             lim.valor,
             q.field("ADICIONAL1").asString(),
             q.field("ADICIONAL2").asString(),
             q.field("OBSERVACAO").asString(),
             q.field("INSC_MUNIC").asString(),
             q.field("EMAIL_NFE").asString(),
             q.field("RAMO").asString(),
             q.field("NOME_PAIS").asString(),
             data(q, "DT_ULTCOMP")});
    }
    q.close();
    r.setDataSet(QStringLiteral("Fornecedor"), dados);
    AdicionaBloco(r, QStringLiteral("Ident"), QStringLiteral("Identificação"),
                  {{QStringLiteral("Cód. - Razão Social:"), QStringLiteral("[Fornecedor.IDENT]")},
                   {QStringLiteral("Nome Fantasia:"), QStringLiteral("[Fornecedor.NOME_FANTA]")},
                   {QStringLiteral("Contato:"), QStringLiteral("[Fornecedor.CONTATO]")},
                   {QStringLiteral("CPF/CNPJ:"), QStringLiteral("[Fornecedor.CNPJ]")},
                   {QStringLiteral("IE/RG:"), QStringLiteral("[Fornecedor.INSC_ESTAD]")},
                   {QStringLiteral("Inscr. Municipal:"), QStringLiteral("[Fornecedor.INSC_MUNIC]")},
                   {QStringLiteral("e-mail:"), QStringLiteral("[Fornecedor.EMAIL]")},
                   {QStringLiteral("e-mail NFe:"), QStringLiteral("[Fornecedor.EMAIL_NFE]")},
                   {QStringLiteral("Ramo:"), QStringLiteral("[Fornecedor.RAMO]")},
                   {QStringLiteral("Observações:"), QStringLiteral("[Fornecedor.OBSERVACAO]")}},
                  QStringLiteral("Fornecedor"));
    // The last line has no caption because FONES already carries its own captions inside the text.
    // The block is item 0 of the check list.
    AdicionaBloco(r, QStringLiteral("Endereco"), QStringLiteral("Endereço"),
                  {{QStringLiteral("Endereço:"), QStringLiteral("[Fornecedor.ENDERECO]")},
                   {QStringLiteral("Município:"), QStringLiteral("[Fornecedor.MUNICIPIO]")},
                   {QStringLiteral("País:"), QStringLiteral("[Fornecedor.PAIS]")},
                   {QStringLiteral("CEP:"), QStringLiteral("[Fornecedor.CEP]")},
                   {QString(), QStringLiteral("[Fornecedor.FONES]")}},
                  QStringLiteral("Fornecedor"))
        .visible = marcado(o, 0);
    // The captions of the two additional fields are configurable parameters. A blank one removes
    // the line from the block, although the data set holds the value regardless.
    const QString ad1 = shared::LeParametro(conexao, QStringLiteral("AD_FORNECEDOR1")).trimmed();
    const QString ad2 = shared::LeParametro(conexao, QStringLiteral("AD_FORNECEDOR2")).trimmed();
    // In the last line the caption is itself a field expression, since it changes between
    // "Disponível:" and "Ultrapassado:" with the data.
    std::vector<LinhaBloco> adicionais = {
        {QStringLiteral("Prim. Compra:"), QStringLiteral("[Fornecedor.PRICOMP]")},
        {QStringLiteral("Últ. Compra:"), QStringLiteral("[Fornecedor.ULTCOMP]")},
        {QStringLiteral("Lim. Crédito:"), QStringLiteral("[Fornecedor.LIMITE]")},
        {QStringLiteral("[Fornecedor.DISP_ROT]"), QStringLiteral("[Fornecedor.DISP_VAL]")}};
    if (!ad1.isEmpty())
        adicionais.push_back({ad1 + QLatin1Char(':'), QStringLiteral("[Fornecedor.ADICIONAL1]")});
    if (!ad2.isEmpty())
        adicionais.push_back({ad2 + QLatin1Char(':'), QStringLiteral("[Fornecedor.ADICIONAL2]")});
    AdicionaBloco(r, QStringLiteral("Adicionais"), QStringLiteral("Dados Adicionais"), adicionais,
                  QStringLiteral("Fornecedor"))
        .visible = marcado(o, 1);
    // Address types 1 and 2 are billing and delivery. The supplier list has no items for them, so
    // these blocks print whenever an address exists, in either mode.
    enderecos(r, conexao, QStringLiteral("TB_FOR_END_CMPL"), QStringLiteral("ID_FORNECEDOR"), id, 1,
              QStringLiteral("EndCobranca"), QStringLiteral("Endereço de Cobrança"));
    enderecos(r, conexao, QStringLiteral("TB_FOR_END_CMPL"), QStringLiteral("ID_FORNECEDOR"), id, 2,
              QStringLiteral("EndEntrega"), QStringLiteral("Endereço de Entrega"));
    const QString valor = QStringLiteral("#,##0.00");
    // One line per purchased item, cancelled purchases excluded; a null status counts as not
    // cancelled. TOTAL is net of the discount: 100 less 10 gives 90, with the 10 shown under
    // "Desc.". The widths add up to 718, as in the two account tables below, so widening one
    // column means narrowing another.
    secao(r, conexao,
          {QStringLiteral("Compras"),
           QStringLiteral("Compras"),
           {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 70, false, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Documento"), QStringLiteral("NF_NUMERO"), 70},
            {QStringLiteral("Produto/Serviço"), QStringLiteral("DESC_GRADE"), 268},
            {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 70, true, QStringLiteral("MascaraQuant")},
            {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 80, true, valor},
            {QStringLiteral("Total"), QStringLiteral("TOTAL"), 80, true, valor, true},
            {QStringLiteral("Desc."), QStringLiteral("VLR_DESC"), 80, true, valor}}},
          QStringLiteral(
              "select NC.DT_EMISSAO, NC.NF_NUMERO, I.DESCRICAO as DESC_GRADE, I.QTD_ITEM, I.VLR_UNIT, "
              "coalesce(I.VLR_TOTAL, 0) - coalesce(I.VLR_DESC, 0) as TOTAL, coalesce(I.VLR_DESC, 0) as "
              "VLR_DESC "
              "from V_NFC_ITEM I "
              "join TB_NFCOMPRA NC on NC.ID_NFCOMPRA = I.ID_NFCOMPRA where NC.ID_FORNEC = :ID "
              "and coalesce(NC.STATUS, '') <> 'C' and NC.DT_EMISSAO between :PMDATAINICIAL and "
              ":PMDATAFINAL order by NC.DT_EMISSAO"),
          id, o, o.historico && marcado(o, 2));
    // Shared condition of the two account sections; the statement around it must name the payable
    // P. The not exists test keeps payables that come from no purchase, because it only rejects
    // those whose purchase is found with status 'C'.
    const QString semCancelada = QStringLiteral(
        "P.ID_FORNEC = :ID and P.CANCELADA = 'N' and not exists (select 1 from TB_NFCOMPRA NC where "
        "NC.ID_NFCOMPRA = P.ID_NFCOMPRA and NC.STATUS = 'C')");
    // Unpaid accounts are selected by due date, so one that falls due outside the period does not
    // appear even though it is open.
    secao(
        r, conexao,
        {QStringLiteral("ContasPagar"),
         QStringLiteral("Contas à Pagar"),
         {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 120},
          {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 398},
          {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCTO"), 100, false,
           QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Valor"), QStringLiteral("VLR_CTAPAG"), 100, true, valor, true}}},
        QStringLiteral(
            "select P.DOCUMENTO, P.HISTORICO, P.DT_VENCTO, P.VLR_CTAPAG from V_CONTAS_PAGAR P where ") +
            semCancelada +
            QStringLiteral(" and P.DT_PAGTO is null and P.DT_VENCTO between :PMDATAINICIAL and :PMDATAFINAL "
                           "order by P.DT_VENCTO"),
        id, o, o.historico && marcado(o, 3));
    // Paid accounts are selected by payment date, whatever their due date. Unpaid ones need no
    // separate test, because a null DT_PAGTO never satisfies between.
    secao(
        r, conexao,
        {QStringLiteral("ContasPagas"),
         QStringLiteral("Contas Pagas"),
         {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 120},
          {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 298},
          {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCTO"), 100, false,
           QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Pagamento"), QStringLiteral("DT_PAGTO"), 100, false, QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Valor Pago"), QStringLiteral("VLR_PAGTO"), 100, true, valor, true}}},
        QStringLiteral(
            "select P.DOCUMENTO, P.HISTORICO, P.DT_VENCTO, P.DT_PAGTO, P.VLR_PAGTO from V_CONTAS_PAGAR P "
            "where ") +
            semCancelada +
            QStringLiteral(" and P.DT_PAGTO between :PMDATAINICIAL and :PMDATAFINAL order by P.DT_PAGTO"),
        id, o, o.historico && marcado(o, 4));
}

// Shows a number of days with one decimal and a decimal comma: 2.5 gives "2,5 Dias".
QString TextoDiasAtraso(Currency dias)
{
    return QString::number(dias.toDouble(), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" Dias");
}

// Builds the whole customer report. The credit and the average delays arrive ready in figuras; the
// rest is read here. Blocks and sections are added even if the customer isn't found, in which case
// "Cliente" has no row. The history parts need o.historico as well as their check-list item.
void MontaRelatorioCliente(rep::Report &r, platform::db::Connection &conexao, int id, const TOpcoesFicha &o,
                           const TFigurasCliente &figuras)
{
    titulo(r, o.historico, QStringLiteral("Histórico do Cliente"), QStringLiteral("Ficha do Cliente"));
    Query q(conexao, QStringLiteral("select * from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // Same rule as for the supplier: these names pair by position with the values of addRow below.
    const QStringList campos{QStringLiteral("IDENT"),       QStringLiteral("CONTATO"),
                             QStringLiteral("DOC"),         QStringLiteral("EMAIL"),
                             QStringLiteral("ENDERECO"),    QStringLiteral("MUNICIPIO"),
                             QStringLiteral("CEP"),         QStringLiteral("FONES"),
                             QStringLiteral("ULTCOMP"),     QStringLiteral("CADASTRO"),
                             QStringLiteral("LIMITE"),      QStringLiteral("ADICIONAL1"),
                             QStringLiteral("ADICIONAL2"),  QStringLiteral("OBSERVACAO"),
                             QStringLiteral("MEDIAATRASO"), QStringLiteral("MEDIA_ATRASO_RECEBIMENTO"),
                             QStringLiteral("RG_IE"),       QStringLiteral("EMAIL_ADIC"),
                             QStringLiteral("EMAIL_NFE"),   QStringLiteral("NOME_FANTA"),
                             QStringLiteral("INSC_MUNIC")};
    auto dados = std::make_shared<rep::TableReportData>(campos);
    // True for a natural person. It decides the document, the layout of the identification block
    // and whether DadosPessoaFisica shows its part. A customer that isn't found leaves it false
    // and gets the company layout.
    bool pf = false;
    if (!q.eof()) {
        // A filled CPF is the only criterion; one made up of blanks counts as absent.
        pf = !q.field("CPF").isNull() && !q.field("CPF").asString().trimmed().isEmpty();
        // DOC and RG_IE hold different columns depending on pf: CPF and IDENTIDADE for a person,
        // CNPJ and INSC_ESTAD for a company. A null limit is passed on as zero and therefore reads
        // "Ilimitado".
        dados->addRow(
            {QStringLiteral("%1 - %2").arg(id).arg(q.field("NOME").asString()),
             q.field("CONTATO").asString(),
             pf ? QStringLiteral("CPF: ") + q.field("CPF").asString()
                : QStringLiteral("CNPJ: ") + q.field("CNPJ").asString(),
             q.field("EMAIL_CONT").asString(),
             endereco(q) + QStringLiteral(" - Bairro: ") + q.field("END_BAIRRO").asString().trimmed(),
             q.field("CIDADE").asString().trimmed() + QStringLiteral(" - ") + q.field("UF").asString(),
             q.field("END_CEP").asString(),
             QStringLiteral("Fone Comer.: %1  Fone Resid.: %2  Celular.: %3")
                 .arg(fone(q, "DDD_COMER", "FONE_COMER"), fone(q, "DDD_RESID", "FONE_RESID"),
                      fone(q, "DDD_CELUL", "FONE_CELUL")),
             data(q, "DT_ULTCOMP"),
             data(q, "DT_CADASTRO"),
             TextoLimiteCliente(q.field("LIMITE").isNull() ? Currency() : q.field("LIMITE").asCurrency(),
                                figuras.credito),
             q.field("ADICIONAL1").asString(),
             q.field("ADICIONAL2").asString(),
             q.field("OBSERVACAO").asString(),
             TextoDiasAtraso(figuras.mediaAtraso),
             TextoDiasAtraso(figuras.mediaAtrasoRecebimento),
             pf ? q.field("IDENTIDADE").asString() : q.field("INSC_ESTAD").asString(),
             q.field("EMAIL_ADIC").asString(),
             q.field("EMAIL_NFE").asString(),
             q.field("NOME_FANTA").asString(),
             q.field("INSC_MUNIC").asString()});
    }
    q.close();
    r.setDataSet(QStringLiteral("Cliente"), dados);
    // Only the company layout has the trade name and the municipal registration; the lines common
    // to both are appended afterwards, so they come last in either case.
    std::vector<LinhaBloco> identificacao;
    if (pf)
        identificacao = {{QStringLiteral("Cód. - Nome:"), QStringLiteral("[Cliente.IDENT]")},
                         {QStringLiteral("Contato:"), QStringLiteral("[Cliente.CONTATO]")},
                         {QStringLiteral("Documento:"), QStringLiteral("[Cliente.DOC]")},
                         {QStringLiteral("RG:"), QStringLiteral("[Cliente.RG_IE]")}};
    else
        identificacao = {{QStringLiteral("Cód. - Razão Social:"), QStringLiteral("[Cliente.IDENT]")},
                         {QStringLiteral("Nome Fantasia:"), QStringLiteral("[Cliente.NOME_FANTA]")},
                         {QStringLiteral("Contato:"), QStringLiteral("[Cliente.CONTATO]")},
                         {QStringLiteral("Documento:"), QStringLiteral("[Cliente.DOC]")},
                         {QStringLiteral("IE:"), QStringLiteral("[Cliente.RG_IE]")},
                         {QStringLiteral("Inscr. Municipal:"), QStringLiteral("[Cliente.INSC_MUNIC]")}};
    identificacao.push_back({QStringLiteral("e-mail:"), QStringLiteral("[Cliente.EMAIL]")});
    identificacao.push_back({QStringLiteral("e-mail Adic.:"), QStringLiteral("[Cliente.EMAIL_ADIC]")});
    identificacao.push_back({QStringLiteral("e-mail NF-e:"), QStringLiteral("[Cliente.EMAIL_NFE]")});
    identificacao.push_back({QStringLiteral("Observações:"), QStringLiteral("[Cliente.OBSERVACAO]")});
    AdicionaBloco(r, QStringLiteral("Ident"), QStringLiteral("Identificação"), identificacao,
                  QStringLiteral("Cliente"));
    AdicionaBloco(r, QStringLiteral("Endereco"), QStringLiteral("Endereço Principal"),
                  {{QStringLiteral("Endereço:"), QStringLiteral("[Cliente.ENDERECO]")},
                   {QStringLiteral("Município:"), QStringLiteral("[Cliente.MUNICIPIO]")},
                   {QStringLiteral("CEP:"), QStringLiteral("[Cliente.CEP]")},
                   {QString(), QStringLiteral("[Cliente.FONES]")}},
                  QStringLiteral("Cliente"))
        .visible = marcado(o, 0);
    // As for the supplier, these parameters supply the captions of the two additional fields, and
    // a blank one drops its line.
    const QString ad1 = shared::LeParametro(conexao, QStringLiteral("AD_CLIENTE1")).trimmed();
    const QString ad2 = shared::LeParametro(conexao, QStringLiteral("AD_CLIENTE2")).trimmed();
    std::vector<LinhaBloco> adicionais = {
        {QStringLiteral("Últ. Compra:"), QStringLiteral("[Cliente.ULTCOMP]")},
        {QStringLiteral("Cadastro:"), QStringLiteral("[Cliente.CADASTRO]")},
        {QStringLiteral("Média Atraso:"), QStringLiteral("[Cliente.MEDIAATRASO]")},
        {QStringLiteral("Média Atraso Recebimento:"), QStringLiteral("[Cliente.MEDIA_ATRASO_RECEBIMENTO]")},
        {QStringLiteral("Limite de Créd.:"), QStringLiteral("[Cliente.LIMITE]")}};
    if (!ad1.isEmpty())
        adicionais.push_back({ad1 + QLatin1Char(':'), QStringLiteral("[Cliente.ADICIONAL1]")});
    if (!ad2.isEmpty())
        adicionais.push_back({ad2 + QLatin1Char(':'), QStringLiteral("[Cliente.ADICIONAL2]")});
    rep::Band &blocoAdicionais =
        AdicionaBloco(r, QStringLiteral("Adicionais"), QStringLiteral("Dados Adicionais"), adicionais,
                      QStringLiteral("Cliente"));
    blocoAdicionais.visible = marcado(o, 1);
    // the block's longest caption ("Média Atraso Recebimento:") takes one line: its captions widen
    for (int i = 0; i < int(adicionais.size()); ++i) {
        // The objects are found by name, built from the block's name and the line's index. The
        // loop runs over adicionais, so the optional lines are widened with the others and the
        // values stay aligned.
        rep::TextObject *rotulo = r.findText(QStringLiteral("MMRotAdicionais%1").arg(i));
        rep::TextObject *valor = r.findText(QStringLiteral("MMValAdicionais%1").arg(i));
        if (!rotulo || !valor)
            continue;
        // The caption takes 40 units from the value, whose right edge stays put. A value at 150
        // with width 500 moves to 190 with width 460 and still ends at 650.
        rotulo->width += 40;
        valor->left += 40;
        valor->width -= 40;
    }
    // Personal data follows the "Dados Adicionais" item and also requires a natural person.
    DadosPessoaFisica(r, conexao, id, marcado(o, 1) && pf);
    enderecos(r, conexao, QStringLiteral("TB_CLI_END_CMPL"), QStringLiteral("ID_CLIENTE"), id, 1,
              QStringLiteral("EndCobranca"), QStringLiteral("Endereço de Cobrança"));
    // The and-assignment keeps the result enderecos set from the number of rows; a plain
    // assignment would show an empty block for a customer without such an address. The band must
    // already have been created by the call above, under the block's name with the prefix BL.
    r.findBand(QStringLiteral("BLEndCobranca"))->visible &= marcado(o, 2);
    enderecos(r, conexao, QStringLiteral("TB_CLI_END_CMPL"), QStringLiteral("ID_CLIENTE"), id, 2,
              QStringLiteral("EndEntrega"), QStringLiteral("Endereço de Entrega"));
    r.findBand(QStringLiteral("BLEndEntrega"))->visible &= marcado(o, 3);

    const QString valor = QStringLiteral("#,##0.00");
    // Documents of model 'GR' are left out unless managerial ones were requested. This text
    // becomes part of documentos, so the choice reaches the sales, conditional sales, payment
    // form, first and last purchase and largest purchase alike.
    const QString gerencial = o.gerencial ? QString() : QStringLiteral(" and TNV.NF_MODELO <> 'GR'");
    // The customer's sale documents of the period (not cancelled or voided).
    const QString documentos =
        QStringLiteral("TNV.ID_CLIENTE = :ID and TNV.DT_EMISSAO between :PMDATAINICIAL and :PMDATAFINAL "
                       "and coalesce(TNV.STATUS, '') not in ('C', 'X')") +
        gerencial;
    // Tests whether the sale has a payment by the form described exactly as 'Condicional'. It is
    // recognised by its description, so renaming that form in the table would move such sales to
    // "Vendas". The outer statement must call the sale TNV.
    const QString condicional = QStringLiteral(
        "exists (select 1 from TB_NFVENDA_FMAPAGTO_NFCE PAG join TB_FORMA_PAGTO_NFCE FP on FP.ID_FMANFCE = "
        "PAG.ID_FMANFCE where PAG.ID_NFVENDA = TNV.ID_NFVENDA and FP.DESCRICAO = 'Condicional')");
    // Shared by "Vendas" and "Condicionais", whose rows come from the same statement; a column
    // changed here changes in both.
    const std::vector<ColunaSecao> colunasVenda = {
        {QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 62, false, QStringLiteral("dd/mm/yyyy")},
        {QStringLiteral("Documento"), QStringLiteral("NUMERO"), 60},
        {QStringLiteral("Produto/Serviço"), QStringLiteral("DESCRICAO"), 236},
        {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 60, true, QStringLiteral("#,##0.000")},
        {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 75, true, valor},
        {QStringLiteral("Total"), QStringLiteral("TOTAL"), 75, true, valor, true},
        {QStringLiteral("Desc."), QStringLiteral("VLR_DESC"), 75, true, valor},
        {QStringLiteral("Acresc."), QStringLiteral("ACRESCIMO"), 75, true, valor}};
    // Sale items; `condicionais` keeps only the sales paid by the "Condicional" form, otherwise they are
    // left out.
    const auto itensVenda = [&](bool condicionais) {
        // Documents of models '77' and 'GR' show their key instead of NF_NUMERO. TOTAL takes off
        // the discount and adds freight, insurance and expenses: 100 - 10 + 5 + 2 + 3 gives 100,
        // with 10 under "Desc." and 10 under "Acresc.". The left joins keep items whose product
        // isn't found. NF_MODELO is selected although no column prints it.
        return QStringLiteral(
                   "select TNV.DT_EMISSAO, case when TNV.NF_MODELO in ('77', 'GR') then TNV.ID_NFVENDA else "
                   "TNV.NF_NUMERO end as NUMERO, TES.DESCRICAO, I.QTD_ITEM, I.VLR_UNIT, "
                   "coalesce(I.VLR_TOTAL, 0) - coalesce(I.VLR_DESC, 0) + coalesce(I.VLR_FRETE, 0) + "
                   "coalesce(I.VLR_SEGURO, 0) + coalesce(I.VLR_DESPESA, 0) as TOTAL, coalesce(I.VLR_DESC, 0) "
                   "as VLR_DESC, coalesce(I.VLR_FRETE, 0) + coalesce(I.VLR_SEGURO, 0) + "
                   "coalesce(I.VLR_DESPESA, 0) as ACRESCIMO, TNV.NF_MODELO from TB_NFV_ITEM I join "
                   "TB_NFVENDA TNV on "
                   "TNV.ID_NFVENDA = I.ID_NFVENDA left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR "
                   "= I.ID_IDENTIFICADOR left join TB_ESTOQUE TES on TES.ID_ESTOQUE = EI.ID_ESTOQUE where ") +
               documentos + (condicionais ? QStringLiteral(" and ") : QStringLiteral(" and not ")) +
               condicional + QStringLiteral(" order by TNV.DT_EMISSAO, TNV.NF_NUMERO, TES.DESCRICAO");
    };
    // Takes the sales without a conditional payment; the "Condicionais" section further down takes
    // exactly the others, so no sale is in both.
    secao(r, conexao, {QStringLiteral("Vendas"), QStringLiteral("Vendas"), colunasVenda}, itensVenda(false),
          id, o, o.historico && marcado(o, 4));
    // The total is computed from quantity and price: 2 at 10.00 with a discount of 3.00 gives
    // 17.00, and "D/A." shows -3.00. The abs makes that column zero or negative whatever sign is
    // stored. The document column COO carries ID_CUPOM. Cancelled items and cancelled coupons are
    // both left out, a null flag meaning not cancelled.
    secao(r, conexao,
          {QStringLiteral("ECF"),
           QStringLiteral("ECF"),
           {{QStringLiteral("Data"), QStringLiteral("DT_CUPOM"), 62, false, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Documento"), QStringLiteral("COO"), 60},
            {QStringLiteral("Produto/Serviço"), QStringLiteral("DESCRICAO"), 311},
            {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 60, true, QStringLiteral("#,##0.000")},
            {QStringLiteral("Unitário"), QStringLiteral("VLR_UNIT"), 75, true, valor},
            {QStringLiteral("Total"), QStringLiteral("TOTAL"), 75, true, valor, true},
            {QStringLiteral("D/A."), QStringLiteral("DESC_ACRESC"), 75, true, valor}}},
          QStringLiteral(
              "select C.DT_CUPOM, C.ID_CUPOM as COO, TES.DESCRICAO, I.QTD_ITEM, I.VLR_UNIT, "
              "cast(coalesce(I.QTD_ITEM, 0) * coalesce(I.VLR_UNIT, 0) - coalesce(D.VLR_DESC, 0) as "
              "numeric(18,2)) as TOTAL, cast(0 - abs(coalesce(D.VLR_DESC, 0)) as numeric(18,2)) as "
              "DESC_ACRESC from TB_CUPOM_ITEM I join TB_CUPOM C on C.ID_CUPOM = I.ID_CUPOM "
              "left join TB_CUPOM_ITEM_DESC D on D.ID_ITEMCUP = I.ID_ITEMCUP "
              "left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIF "
              "left join TB_ESTOQUE TES on TES.ID_ESTOQUE = EI.ID_ESTOQUE where C.ID_CLIENTE = :ID "
              "and coalesce(I.ITEM_CANCEL, 'N') = 'N' and coalesce(C.IND_CANCEL, 'N') = 'N' "
              "and C.DT_CUPOM between :PMDATAINICIAL and :PMDATAFINAL order by C.DT_CUPOM, C.ID_CUPOM"),
          id, o, o.historico && marcado(o, 5));
    // Used by the two receivable sections, which must name the account R. An account that comes
    // from no sale is kept, since only a sale found with status 'C' rejects it.
    const QString semCancelada = QStringLiteral("R.ID_CLIENTE = :ID and not exists (select 1 from TB_NFVENDA "
                                                "NV where NV.ID_NFVENDA = R.ID_NFVENDA and "
                                                "NV.STATUS = 'C')");
    // Open accounts, chosen by due date but listed by document.
    secao(
        r, conexao,
        {QStringLiteral("ContasReceber"),
         QStringLiteral("Contas à Receber"),
         {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 120},
          {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 398},
          {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCTO"), 100, false,
           QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Valor"), QStringLiteral("VLR_CTAREC"), 100, true, valor, true}}},
        QStringLiteral(
            "select R.DOCUMENTO, R.HISTORICO, R.DT_VENCTO, R.VLR_CTAREC from V_CONTAS_RECEBER R where ") +
            semCancelada +
            QStringLiteral(" and R.DT_BAIXA is null and R.DT_VENCTO between :PMDATAINICIAL and :PMDATAFINAL "
                           "order by R.DOCUMENTO"),
        id, o, o.historico && marcado(o, 6));
    // Received accounts are chosen by settlement date, which also excludes the open ones because
    // their DT_BAIXA is null. The statement sets no order, so the sequence of the lines is up to
    // the database.
    secao(r, conexao,
          {QStringLiteral("ContasRecebidas"),
           QStringLiteral("Contas Recebidas"),
           {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 120},
            {QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), 298},
            {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCTO"), 100, false,
             QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Recebimento"), QStringLiteral("DT_BAIXA"), 100, false,
             QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Valor Recebido"), QStringLiteral("VLR_RECEBIDO"), 100, true, valor, true}}},
          QStringLiteral("select R.DOCUMENTO, R.HISTORICO, R.DT_VENCTO, R.DT_BAIXA, R.VLR_RECEBIDO from "
                         "V_CONTAS_RECEBER R where ") +
              semCancelada +
              QStringLiteral(
                  " and R.DT_BAIXA between :PMDATAINICIAL and :PMDATAFINAL and R.TIP_RECBTO in ('T', 'P')"),
          id, o, o.historico && marcado(o, 7));
    // Orders and quotes come from the same view and are told apart by module: 4 is "Pedido", 17
    // "Orçamento", others get a blank type. Statuses 2 and 9 are not pending; a null status is
    // read as 0 and so stays in the list.
    secao(
        r, conexao,
        {QStringLiteral("OrcPedidos"),
         QStringLiteral("Orçamentos/Pedidos Pendentes"),
         {{QStringLiteral("Número"), QStringLiteral("ID_PEDIDO"), 90},
          {QStringLiteral("Tipo"), QStringLiteral("TIPO_DOC"), 150},
          {QStringLiteral("Emissão"), QStringLiteral("DT_PEDIDO"), 100, false, QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Hora"), QStringLiteral("HR_PEDIDO"), 80, false, QStringLiteral("hh:nn")},
          {QStringLiteral("Validade"), QStringLiteral("DT_VALIDA"), 100, false, QStringLiteral("dd/mm/yyyy")},
          {QStringLiteral("Valor"), QStringLiteral("VLT_TOTAL_FRETE_IPI"), 100, true, valor, true}}},
        QStringLiteral("select P.ID_PEDIDO, case P.ID_MODULO when 4 then 'Pedido' when 17 then 'Orçamento' "
                       "else '' end as TIPO_DOC, P.DT_PEDIDO, P.HR_PEDIDO, P.DT_VALIDA, "
                       "P.VLT_TOTAL_FRETE_IPI from V_PEDIDO_VENDA P where P.ID_CLIENTE = :ID and "
                       "coalesce(P.ID_STATUS, 0) not in (2, 9) and P.DT_PEDIDO between :PMDATAINICIAL and "
                       ":PMDATAFINAL order by P.ID_PEDIDO"),
        id, o, o.historico && marcado(o, 8));
    // The period applies to the expected delivery date, not to the issue date shown in "Emissão".
    // An order without a delivery date therefore doesn't print. A null status is read as 0 and
    // counts as pending.
    secao(r, conexao,
          {QStringLiteral("OSPendentes"),
           QStringLiteral("Ordens de Serviço Pendentes"),
           {{QStringLiteral("Número"), QStringLiteral("ID_OS"), 90},
            {QStringLiteral("Situação"), QStringLiteral("STATUS"), 150},
            {QStringLiteral("Emissão"), QStringLiteral("DT_OS"), 100, false, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Hora"), QStringLiteral("HR_OS"), 80, false, QStringLiteral("hh:nn")},
            {QStringLiteral("Prev. Entrega"), QStringLiteral("DT_ENTREGA"), 100, false,
             QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 100, true, valor, true}}},
          QStringLiteral(
              "select OS.ID_OS, OS.STATUS, OS.DT_OS, OS.HR_OS, OS.DT_ENTREGA, OS.VLR_TOTAL from V_OS OS "
              "where OS.ID_CLIENTE = :ID and coalesce(OS.ID_STATUS, 0) not in (2, 5, 9) and "
              "OS.DT_ENTREGA between :PMDATAINICIAL and :PMDATAFINAL order by OS.ID_OS"),
          id, o, o.historico && marcado(o, 9));
    // Adds a cheque section; the two calls differ in name, title, statuses, situation and
    // check-list item. estados and situacao are pasted into the statement as SQL, so they must be
    // literals from this code and never entered text.
    const auto cheques = [&](const QString &nome, const QString &tituloSecao, const QString &estados,
                             const QString &situacao, int item) {
        // The customer's document is the CPF if there is one, otherwise the CNPJ. The period
        // applies to the date the cheque is good for, which also sets the order.
        secao(r, conexao,
              {nome,
               tituloSecao,
               {{QStringLiteral("Num. Cheque"), QStringLiteral("NUM_CHEQUE"), 100},
                {QStringLiteral("Dt. Emissão"), QStringLiteral("DT_EMISSAO"), 80, false,
                 QStringLiteral("dd/mm/yyyy")},
                {QStringLiteral("Bom Para"), QStringLiteral("BOM_PARA"), 80, false,
                 QStringLiteral("dd/mm/yyyy")},
                {QStringLiteral("Valor"), QStringLiteral("VALOR"), 90, true, valor, true},
                {QStringLiteral(" Situação"), QStringLiteral("SITUACAO"), 238},
                {QStringLiteral("CPF/CNPJ"), QStringLiteral("DOCUMENTO"), 130}}},
              QStringLiteral("select Q.NUM_CHEQUE, Q.DT_EMISSAO, Q.BOM_PARA, Q.VALOR, ") + situacao +
                  QStringLiteral(
                      " as SITUACAO, coalesce(PF.CPF, PJ.CNPJ) as DOCUMENTO from TB_CTAREC_CHEQUE Q "
                      "left join TB_CLI_PF PF on PF.ID_CLIENTE = Q.ID_CLIENTE left join TB_CLI_PJ PJ "
                      "on PJ.ID_CLIENTE = Q.ID_CLIENTE where Q.ID_CLIENTE = :ID and Q.ID_STATUS in (") +
                  estados +
                  QStringLiteral(") and Q.BOM_PARA between :PMDATAINICIAL and :PMDATAFINAL order by "
                                 "Q.BOM_PARA, Q.NUM_CHEQUE"),
              id, o, o.historico && marcado(o, item));
    };
    // Open (1), returned (4) and in collection (5) cheques are still to be received.
    cheques(
        QStringLiteral("ChequesReceber"), QStringLiteral("Cheques à Receber"), QStringLiteral("1, 4, 5"),
        QStringLiteral("case Q.ID_STATUS when 4 then 'Devolvido' when 5 then 'Em Cobrança' else case when "
                       "Q.BOM_PARA = current_date then 'Não Depositado (Bom p/ Hoje)' else 'Não "
                       "Depositado' end end"),
        10);
    // Statuses 2 and 3 share one fixed text. It carries its own single quotes because situacao is
    // an SQL expression, not a plain value.
    cheques(QStringLiteral("ChequesRecebidos"), QStringLiteral("Cheques Recebidos"), QStringLiteral("2, 3"),
            QStringLiteral("'Depositado/Recebido'"), 11);
    // The item numbers follow the check list, not the order of these calls: items 14 and 15 are
    // added before 12 and 13. Moving a call must not change its number.
    Cobrancas(r, conexao, id, o, o.historico && marcado(o, 14));
    EmailsEnviados(r, conexao, id, o, o.historico && marcado(o, 15));
    // One line per rented item, with the item's value, so a contract with several items repeats
    // its number. The period tests the item's end date, which also drops contracts without items
    // in spite of the left join. Both dates are joined into a single text, which is why they go
    // through DataSql instead of a column mask.
    secao(r, conexao,
          {QStringLiteral("Locacoes"),
           QStringLiteral("Locação/Contrato"),
           {{QStringLiteral("Número"), QStringLiteral("ID_LOCACAO"), 60},
            {QStringLiteral("Atendente"), QStringLiteral("VENDEDOR"), 110},
            {QStringLiteral("Valor"), QStringLiteral("VLR_TOTAL"), 80, true, valor, true},
            {QStringLiteral("Fone solicit."), QStringLiteral("FONE_SOLIC"), 90},
            {QStringLiteral("Solicitante"), QStringLiteral("SOLICITANTE"), 138},
            {QStringLiteral("Status"), QStringLiteral("STATUS"), 100},
            {QStringLiteral("Data inicio / Data fim"), QStringLiteral("PERIODO"), 140}}},
          QStringLiteral(
              "select L.ID_LOCACAO, L.VENDEDOR, LI.VLR_TOTAL, L.FONE_SOLIC, L.SOLICITANTE, L.STATUS, ") +
              DataSql(QStringLiteral("LI.DT_INICIO")) + QStringLiteral(" || ' / ' || ") +
              DataSql(QStringLiteral("LI.DT_TERMINO")) +
              QStringLiteral(" as PERIODO from V_LOCACAO L left join V_LOCACAO_ITEM LI on LI.ID_LOCACAO = "
                             "L.ID_LOCACAO where L.ID_CLIENTE = :ID and LI.DT_TERMINO between :PMDATAINICIAL "
                             "and :PMDATAFINAL order by L.ID_LOCACAO, LI.ID_LOCITEM"),
          id, o, o.historico && marcado(o, 12));
    // Same columns and statement as "Vendas", with the payment test reversed.
    secao(r, conexao, {QStringLiteral("Condicionais"), QStringLiteral("Condicionais Abertas"), colunasVenda},
          itensVenda(true), id, o, o.historico && marcado(o, 13));
    // Managerial documents counted beside ordinary ones in the period print grey.
    if (o.gerencial && TemDocumentosNormaisEGerenciais(conexao, id, o.inicial, o.final))
        for (const QString &nome : {QStringLiteral("Vendas"), QStringLiteral("Condicionais")})
            CinzaDocumentosGerenciais(r, nome);
    // Keeps only the form used by the greatest number of sales. "group by 2" and "order by 1 desc,
    // 2" refer to the select list, so its order matters; a tie goes to the description that sorts
    // first. The distinct count makes a sale with two payments in the same form count once.
    secao(
        r, conexao,
        {QStringLiteral("FormaPagamento"),
         QStringLiteral("Forma de pagamento mais usada"),
         {{QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 400},
          {QStringLiteral("Quantidade de vendas"), QStringLiteral("QUANTIDADE"), 150, true}}},
        QStringLiteral("select first 1 count(distinct TNV.ID_NFVENDA) as QUANTIDADE, FP.DESCRICAO from "
                       "TB_NFVENDA TNV join TB_NFVENDA_FMAPAGTO_NFCE PAG on PAG.ID_NFVENDA = TNV.ID_NFVENDA "
                       "join TB_FORMA_PAGTO_NFCE FP on FP.ID_FMANFCE = PAG.ID_FMANFCE where ") +
            documentos + QStringLiteral(" group by 2 order by 1 desc, 2"),
        id, o, o.historico && marcado(o, 16));
    // Receives the same documentos text, so conditional sales count here too, and managerial ones
    // only when requested.
    HistoricoCompras(r, conexao, id, o, documentos, o.historico && marcado(o, 17));
    // The statement sums VLR_TOTAL per printed number and keeps the highest. Discount, freight,
    // insurance and expenses don't enter this sum, so it can differ from the totals under "Vendas"
    // for the same document.
    secao(r, conexao,
          {QStringLiteral("MaiorCompra"),
           QStringLiteral("Maior compra"),
           {{QStringLiteral("Documento:"), QStringLiteral("NUMERO"), 150},
            {QStringLiteral("Valor:"), QStringLiteral("TOTAL"), 150, true, valor}}},
          QStringLiteral("select first 1 case when TNV.NF_MODELO in ('77', 'GR') then TNV.ID_NFVENDA else "
                         "TNV.NF_NUMERO end as NUMERO, sum(I.VLR_TOTAL) as TOTAL from TB_NFV_ITEM I join "
                         "TB_NFVENDA TNV on TNV.ID_NFVENDA = I.ID_NFVENDA where ") +
              documentos + QStringLiteral(" group by 1 order by 2 desc"),
          id, o, o.historico && marcado(o, 18));
    // Store credit.
    Query c(conexao, QStringLiteral("select SALDO from V_CRED_CLI where ID_CLIENTE = :ID"));
    c.param(QStringLiteral("ID")).setInteger(id);
    c.open();
    // A customer with no row in the view, or with a null balance, shows "R$ 0,00".
    const Currency saldo = c.eof() || c.field("SALDO").isNull() ? Currency() : c.field("SALDO").asCurrency();
    c.close();
    // The balance is the current one and ignores the period. It is read in either mode; only the
    // visibility of the block below depends on history mode and item 19.
    r.setDataSet(QStringLiteral("CredCli"),
                 linhaUnica({QStringLiteral("SALDO")}, {QStringLiteral("R$ ") + reais(saldo)}));
    AdicionaBloco(r, QStringLiteral("CredCli"), QStringLiteral("Crédito do cliente"),
                  {{QStringLiteral("Valor:"), QStringLiteral("[CredCli.SALDO]")}}, QStringLiteral("CredCli"))
        .visible = o.historico && marcado(o, 19);
    // The explicit ramoOtica test is needed because item 20 is not in the list otherwise, and
    // marcado answers true past its end. The period applies to VENCIMENTO, though the date printed
    // is DT_RECEITA. The total is frame plus lens less discount: 300 + 200 - 50 gives 450. The
    // doctor's name comes from the supplier table. A null situation counts as pending.
    secao(r, conexao,
          {QStringLiteral("Receitas"),
           QStringLiteral("Receitas Ótica Pendentes"),
           {{QStringLiteral("Número"), QStringLiteral("NUM_RECEITA"), 80},
            {QStringLiteral("Data"), QStringLiteral("DT_RECEITA"), 80, false, QStringLiteral("dd/mm/yyyy")},
            {QStringLiteral("Valor"), QStringLiteral("TOTAL"), 90, true, valor, true},
            {QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), 160},
            {QStringLiteral("Status"), QStringLiteral("STATUS"), 130},
            {QStringLiteral("Médico"), QStringLiteral("MEDICO"), 178}}},
          QStringLiteral(
              "select R.NUM_RECEITA, R.DT_RECEITA, coalesce(R.VLR_ARMACAO, 0) + coalesce(R.VLR_LENTE, 0) - "
              "coalesce(R.DESCONTO, 0) as TOTAL, F.NOME as VENDEDOR, S.DESCRICAO as STATUS, M.NOME as MEDICO "
              "from TB_OTICARECEITA R left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = R.ID_VENDEDOR "
              "left join TB_RECEITA_STATUS S on S.ID_STATUS = R.ID_SITUACAO left join TB_FORNECEDOR M on "
              "M.ID_FORNEC = R.ID_MEDICO where R.ID_CLIENTE = :ID and coalesce(R.ID_SITUACAO, 0) <> 5 and "
              "R.VENCIMENTO between :PMDATAINICIAL and :PMDATAFINAL order by R.VENCIMENTO, R.NUM_RECEITA"),
          id, o, o.historico && o.ramoOtica && marcado(o, 20));
    NotaDocumentosGerenciais(r, o.gerencial);
}

} // namespace tavil::backoffice
