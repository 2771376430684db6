/*
 * Loads, lays out and binds the printed sheets of single records: a daily movement, a payable, a
 * bank account, an employee and an employee discount. Each sheet has a function that queries by
 * integer key, one that builds titled blocks of label and expression pairs, and one that sets the
 * title and attaches the data. The data set name in the expressions must equal the name used when
 * attaching, as nothing else links layout and data. Display formats are set after a block is
 * added, by finding its value texts by block name and zero-based line number.
 */
#include "backoffice/reports/accounts/plain_sheets.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// Shared by the sheets that need one query with one key. `parametro` is the name as written in the
// SQL but without its colon, such as PMIDMOVTO for :PMIDMOVTO; the two must be changed together.
std::shared_ptr<rep::TableReportData> leChave(platform::db::Connection &c, const QString &sql,
                                              const QString &parametro, int id)
{
    platform::db::Query q(c, sql);
    q.param(parametro).setInteger(id);
    return LeDadosConsulta(q);
}

// Sets the display format of some lines of a block. The text name is built from the block name and
// the line's place in the block, so "Gerais" and 3 give "MMValGerais3", the fourth line. A name
// that is not found is skipped silently, so a wrong number shows up only as an unformatted value.
void formata(rep::Report &r, const QString &nome, std::initializer_list<int> linhas, const QString &formato)
{
    for (int i : linhas)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMVal%1%2").arg(nome).arg(i)))
            t->displayFormat = formato;
}

} // namespace

// The left join keeps a movement whose account is not in the chart: its row still comes, with
// CTA_REFERE and DESCRICAO null. COD_CONTA is renamed to CTA_REFERE, the name the layout asks for.
std::shared_ptr<rep::TableReportData> CarregaFichaMovDiario(platform::db::Connection &c, int id)
{
    return leChave(c,
                   QStringLiteral("select M.ID_MOVTO, M.DT_MOVTO, M.HR_MOVTO, M.HISTORICO, M.TIP_MOVTO, "
                                  "M.VLR_MOVTO, M.ID_CTAPLA, P.COD_CONTA as CTA_REFERE, P.DESCRICAO "
                                  "from TB_MOVDIARIO M left join TB_PLANO_CONTAS P on P.ID_CTAPLA = "
                                  "M.ID_CTAPLA where M.ID_MOVTO = :PMIDMOVTO"),
                   QStringLiteral("PMIDMOVTO"), id);
}

// Both blocks read the same single row, so one data set is enough for the movement and its
// account.
void MontaRelFichaMovDiario(rep::Report &r)
{
    AdicionaBloco(r, QStringLiteral("Movimento"), QStringLiteral("Dados do Movimento"),
                  {{QStringLiteral("Data:"), QStringLiteral("[MovDiario.DT_MOVTO]")},
                   {QStringLiteral("Hora:"), QStringLiteral("[MovDiario.HR_MOVTO]")},
                   {QString::fromUtf8("Histórico:"), QStringLiteral("[MovDiario.HISTORICO]")},
                   {QStringLiteral("D/C:"), QStringLiteral("[MovDiario.TIP_MOVTO]")},
                   {QStringLiteral("Valor:"), QStringLiteral("[MovDiario.VLR_MOVTO]")}},
                  QStringLiteral("MovDiario"));
    AdicionaBloco(r, QStringLiteral("ContaMov"), QStringLiteral("Dados da Conta"),
                  {{QStringLiteral("Conta:"), QStringLiteral("[MovDiario.CTA_REFERE]")},
                   {QString::fromUtf8("Descrição:"), QStringLiteral("[MovDiario.DESCRICAO]")}},
                  QStringLiteral("MovDiario"));
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValMovimento0")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValMovimento4")))
        t->displayFormat = MascaraValorContabil();
}

// The layout's expressions start with "MovDiario.", so the table is attached under exactly that
// name.
void ConfiguraRelFichaMovDiario(rep::Report &r, const std::shared_ptr<rep::TableReportData> &movimento)
{
    DefineTituloContabil(r, QStringLiteral("Ficha do Movimento"));
    r.setDataSet(QStringLiteral("MovDiario"), movimento);
}

// Reads the sheet in three independent queries over the same payable key: the account with its
// supplier, its payments and its chart accounts. An empty result in one does not stop the others.
TDadosFichaContaPagar CarregaFichaContaPagar(platform::db::Connection &c, int id)
{
    // The three statements share the parameter name PMIDCTAPAG, so the helper only takes the SQL.
    const auto le = [&c, id](const QString &sql) {
        platform::db::Query q(c, sql);
        q.param(QStringLiteral("PMIDCTAPAG")).setInteger(id);
        return LeDadosConsulta(q);
    };
    TDadosFichaContaPagar d;
    // The inner join on TB_CONTA_PAGAR brings in OBSERVACAO, while supplier and holder are left
    // joined so that a payable lacking either still prints. The last condition leaves `conta`
    // empty for a payable that has an ID_CONTA_PAGAR_FIXA. The name is taken from the view and not
    // from the supplier table, so it does not depend on that join.
    d.conta = le(QStringLiteral("select cp.ID_CTAPAG, cp.DOCUMENTO, cp.HISTORICO, cp.DT_EMISSAO, "
                                "cp.DT_VENCTO, cp.VLR_CTAPAG, cp.ID_FORNEC, "
                                "cp.NOME, fo.CNPJ, fo.DDD_COMER, fo.FONE_COMER, fo.DDD_CELUL, fo.FONE_CELUL, "
                                "fo.DDD_FAX, fo.FONE_FAX, "
                                "fo.FONE_0800, fo.EMAIL_CONT, por.DESCRICAO as PORTADOR, p.OBSERVACAO "
                                "from V_CONTAS_PAGAR cp join TB_CONTA_PAGAR p on p.ID_CTAPAG = cp.ID_CTAPAG "
                                "left join TB_FORNECEDOR fo on fo.ID_FORNEC = cp.ID_FORNEC "
                                "left join TB_CONTA_PORTADOR por on por.ID_PORTADOR = cp.ID_PORTADOR "
                                "where cp.ID_CTAPAG = :PMIDCTAPAG and cp.ID_CONTA_PAGAR_FIXA is null"));
    // Ordered by the payment's key, so that several partial payments print in a fixed sequence.
    d.baixas =
        le(QStringLiteral("select DT_BAIXA, VLR_PAGO, VLR_DESC, VLR_ACRESC, ID_CTAPAG from TB_CTAPAG_BAIXA "
                          "where ID_CTAPAG = :PMIDCTAPAG order by ID_BAIXA"));
    // Without payments the table gets one row, so the payments section still prints a line. The
    // values follow the select list by position: no date, then paid, discount and addition at
    // zero, then the payable's key. Changing the columns of the query above means changing this
    // row as well.
    if (d.baixas->rowCount() == 0)
        d.baixas->addRow({QVariant(), 0.0, 0.0, 0.0, id});
    // The stored procedure returns chart account keys for the payable, and the join turns them
    // into code and description. A key not found in the chart gives no row.
    d.plano = le(
        QStringLiteral("select P.ID_CTAPLA, P.DESCRICAO, P.COD_CONTA from SP_RETORNA_PCTAPLA(:PMIDCTAPAG) A "
                       "join TB_PLANO_CONTAS P on P.ID_CTAPLA = A.ID"));
    return d;
}

// Four sections from three data sets: the payable and supplier blocks both use Conta, the payments
// table uses Baixa and the last block uses Plano.
void MontaRelFichaContaPagar(rep::Report &r)
{
    const QString m = MascaraValorContabil();
    AdicionaBloco(r, QStringLiteral("Conta"), QString::fromUtf8("Dados da Conta à Pagar"),
                  {{QStringLiteral("Docto:"), QStringLiteral("[Conta.DOCUMENTO]")},
                   {QString::fromUtf8("Histórico:"), QStringLiteral("[Conta.HISTORICO]")},
                   {QString::fromUtf8("Dt. Emissão:"), QStringLiteral("[Conta.DT_EMISSAO]")},
                   {QStringLiteral("Dt. Vencto:"), QStringLiteral("[Conta.DT_VENCTO]")},
                   {QStringLiteral("Valor:"), QStringLiteral("[Conta.VLR_CTAPAG]")},
                   {QStringLiteral("Portador:"), QStringLiteral("[Conta.PORTADOR]")},
                   {QString::fromUtf8("Observação:"), QStringLiteral("[Conta.OBSERVACAO]")}},
                  QStringLiteral("Conta"));
    // Has its own block name but reads the Conta data set, because the supplier's columns come in
    // the same row as the payable.
    AdicionaBloco(r, QStringLiteral("Fornecedor"), QStringLiteral("Dados do Fornecedor"),
                  {{QStringLiteral("Fornecedor:"), QStringLiteral("[Conta.ID_FORNEC] - [Conta.NOME]")},
                   {QStringLiteral("CNPJ:"), QStringLiteral("[Conta.CNPJ]")},
                   {QStringLiteral("Fone Comer.:"), QStringLiteral("([Conta.DDD_COMER]) [Conta.FONE_COMER]")},
                   {QStringLiteral("Celular.:"), QStringLiteral("([Conta.DDD_CELUL]) [Conta.FONE_CELUL]")},
                   {QStringLiteral("Fax.:"), QStringLiteral("([Conta.DDD_FAX]) [Conta.FONE_FAX]")},
                   {QStringLiteral("0800.:"), QStringLiteral("[Conta.FONE_0800]")},
                   {QStringLiteral("e-mail:"), QStringLiteral("[Conta.EMAIL_CONT]")}},
                  QStringLiteral("Conta"));
    // These are set after both blocks exist, since findText can only return texts already in the
    // report.
    for (const char *n : {"MMValConta2", "MMValConta3"})
        if (rep::TextObject *t = r.findText(QLatin1String(n)))
            t->displayFormat = QStringLiteral("dd/mm/yyyy");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValConta4")))
        t->displayFormat = m;
    // Fields are bound by name here, so the printed order (discount, addition, paid) can differ
    // from the order of the query. The formats go with the column definitions, and no later lookup
    // is needed.
    TabelaContabil(r, QStringLiteral("Baixa"), QStringLiteral("Baixa"),
                   {{"Dt. Pagam.", "DT_BAIXA", 120, QStringLiteral("dd/mm/yyyy")},
                    {"Vlr. Desconto", "VLR_DESC", 120, m},
                    {"Valor Acréscimo", "VLR_ACRESC", 120, m},
                    {"Valor Pagamento", "VLR_PAGO", 120, m}});
    // Uses the same name, Baixa, as the table just added; that name ties the title to it.
    TituloTabelaContabil(r, QStringLiteral("Baixa"), QStringLiteral("Dados da Baixa"));
    // The first line prints the internal key ID_CTAPLA and the last the account's code COD_CONTA,
    // two different values.
    AdicionaBloco(r, QStringLiteral("Plano"), QStringLiteral("Dados do Plano de Conta"),
                  {{QString::fromUtf8("Cód. Conta:"), QStringLiteral("[Plano.ID_CTAPLA]")},
                   {QString::fromUtf8("Descrição da Conta:"), QStringLiteral("[Plano.DESCRICAO]")},
                   {QStringLiteral("Conta:"), QStringLiteral("[Plano.COD_CONTA]")}},
                  QStringLiteral("Plano"));
}

// Each member goes to the data set its layout section names; swapping two of them would leave
// expressions asking for fields the table lacks.
void ConfiguraRelFichaContaPagar(rep::Report &r, const TDadosFichaContaPagar &d)
{
    DefineTituloContabil(r, QString::fromUtf8("Ficha da Conta à Pagar"));
    r.setDataSet(QStringLiteral("Conta"), d.conta);
    r.setDataSet(QStringLiteral("Baixa"), d.baixas);
    r.setDataSet(QStringLiteral("Plano"), d.plano);
}

// All columns of the account table come through bct.*, and the layout picks the balances, branch
// and others by name. A renamed column therefore does not fail here but in the expression that
// uses it. The left join keeps an account whose bank is not registered, with the bank's code and
// name null.
std::shared_ptr<rep::TableReportData> CarregaFichaBancoConta(platform::db::Connection &c, int id)
{
    return leChave(c,
                   QStringLiteral("select bct.*, bnc.COD_BANCO, bnc.NOME from TB_BANCO_CTA bct "
                                  "left join TB_BANCO_SIS bnc on bnc.ID_BANCO = bct.ID_BANCO "
                                  "where bct.ID_CONTA = :PMIDCONTA"),
                   QStringLiteral("PMIDCONTA"), id);
}

void MontaRelFichaBancoConta(rep::Report &r)
{
    AdicionaBloco(r, QStringLiteral("Banco"), QString::fromUtf8("Dados da Conta Bancária"),
                  {{QString::fromUtf8("Descrição:"), QStringLiteral("[Banco.DESCRICAO]")},
                   {QString::fromUtf8("Agência:"), QStringLiteral("[Banco.AGENCIA]")},
                   {QStringLiteral("Conta:"), QStringLiteral("[Banco.CONTA]")},
                   {QStringLiteral("Cod. Banco:"), QStringLiteral("[Banco.COD_BANCO]")},
                   {QStringLiteral("Nome Banco:"), QStringLiteral("[Banco.NOME]")},
                   {QString::fromUtf8("Saldo Talão R$:"), QStringLiteral("[Banco.SD_TALAO]")},
                   {QStringLiteral("Saldo Real R$:"), QStringLiteral("[Banco.SD_REAL]")},
                   {QStringLiteral("Saldo Banco R$:"), QStringLiteral("[Banco.SD_BANCO]")},
                   {QStringLiteral("Dt. Ult. Conc.:"), QStringLiteral("[Banco.DT_ULTCONC]")}},
                  QStringLiteral("Banco"));
    // the three balances in the program's price mask (the report base's variable)
    for (int i : {5, 6, 7})
        if (rep::TextObject *t = r.findText(QStringLiteral("MMValBanco%1").arg(i)))
            t->displayFormat = QStringLiteral("MascaraPreco");
    if (rep::TextObject *t = r.findText(QStringLiteral("MMValBanco8")))
        t->displayFormat = QStringLiteral("dd/mm/yyyy");
}

// The name Banco stands for both the block and the data set in the layout; the data set is the one
// that must match here.
void ConfiguraRelFichaBancoConta(rep::Report &r, const std::shared_ptr<rep::TableReportData> &conta)
{
    DefineTituloContabil(r, QString::fromUtf8("Ficha da Conta Bancária"));
    r.setDataSet(QStringLiteral("Banco"), conta);
}


// Combines the view's columns with those of the employee table. The layout takes name, e-mail,
// phone and birth date from the view, as they are not listed separately. City, sector and position
// are left joined, so an employee without one still gets a sheet. Their names are given the
// aliases CIDADE, SETOR and CARGO to keep them apart from the employee's NOME and from each
// other's DESCRICAO.
std::shared_ptr<rep::TableReportData> CarregaFichaFuncionario(platform::db::Connection &c, int id)
{
    return leChave(c,
                   QStringLiteral("select vf.*, f.N_REGISTRO, f.CPF, f.RG, f.END_CEP, f.END_TIPO, f.END_LOGRAD, "
                                  "f.END_NUMERO, f.END_COMPLE, f.END_BAIRRO, f.RAMAL, f.DATA_ADMIS, "
                                  "f.DATA_DEMIS, f.SALARIO, f.EXTRA, cid.NOME as CIDADE, cid.SIGLA_UF as UF, "
                                  "st.DESCRICAO as SETOR, cg.DESCRICAO as CARGO "
                                  "from V_FUNCIONARIOS vf join TB_FUNCIONARIO f on f.ID_FUNCIONARIO = "
                                  "vf.ID_FUNCIONARIO left join TB_CIDADE_SIS cid on cid.ID_CIDADE = f.ID_CIDADE "
                                  "left join TB_FUNC_SETOR st on st.ID_SETOR = f.ID_SETOR "
                                  "left join TB_FUNC_CARGO cg on cg.ID_CARGO = f.ID_CARGO "
                                  "where vf.ID_FUNCIONARIO = :PMIDFUNCIONARIO"),
                   QStringLiteral("PMIDFUNCIONARIO"), id);
}

// Three blocks over one data set row. The block names must differ, because the names of the value
// texts are derived from them.
void MontaRelFichaFuncionario(rep::Report &r)
{
    const QString ds = QStringLiteral("Funcionario");
    AdicionaBloco(r, QStringLiteral("Identificacao"), QString::fromUtf8("Identificação"),
                  {{QString::fromUtf8("Código:"), QStringLiteral("[Funcionario.ID_FUNCIONARIO]")},
                   {QString::fromUtf8("Nº Reg.:"), QStringLiteral("[Funcionario.N_REGISTRO]")},
                   {QStringLiteral("Nome:"), QStringLiteral("[Funcionario.NOME]")},
                   {QStringLiteral("CPF:"), QStringLiteral("[Funcionario.CPF]")},
                   {QStringLiteral("RG:"), QStringLiteral("[Funcionario.RG]")},
                   {QStringLiteral("e-mail:"), QStringLiteral("[Funcionario.EMAIL]")}},
                  ds);
    // One line can hold several expressions with fixed text between them, so the whole street
    // address takes a single line and the complement has its own.
    AdicionaBloco(r, QStringLiteral("EnderecoFunc"), QString::fromUtf8("Endereço"),
                  {{QString::fromUtf8("Endereço:"),
                    QString::fromUtf8("[Funcionario.END_TIPO] [Funcionario.END_LOGRAD] - N° "
                                      "[Funcionario.END_NUMERO] - Bairro: [Funcionario.END_BAIRRO]")},
                   {QStringLiteral("Complemento:"), QStringLiteral("[Funcionario.END_COMPLE]")},
                   {QStringLiteral("Cidade:"), QStringLiteral("[Funcionario.CIDADE] - [Funcionario.UF]")},
                   {QStringLiteral("CEP:"), QStringLiteral("[Funcionario.END_CEP]")}},
                  ds);
    // The formats below count these lines from 0: the dates are 3 to 5, and Salário and Extra are
    // 8 and 9.
    AdicionaBloco(r, QStringLiteral("Gerais"), QString::fromUtf8("Informações Gerais"),
                  {{QStringLiteral("Fone:"), QStringLiteral("([Funcionario.DDD]) [Funcionario.FONE]")},
                   {QStringLiteral("Celular:"), QStringLiteral("[Funcionario.CELULAR]")},
                   {QStringLiteral("Ramal:"), QStringLiteral("[Funcionario.RAMAL]")},
                   {QStringLiteral("Dt. Nasc.:"), QStringLiteral("[Funcionario.DATA_NASCT]")},
                   {QStringLiteral("Dt. Admis.:"), QStringLiteral("[Funcionario.DATA_ADMIS]")},
                   {QStringLiteral("Dt. Demis.:"), QStringLiteral("[Funcionario.DATA_DEMIS]")},
                   {QStringLiteral("Setor:"), QStringLiteral("[Funcionario.SETOR]")},
                   {QStringLiteral("Cargo:"), QStringLiteral("[Funcionario.CARGO]")},
                   {QString::fromUtf8("Salário:"), QStringLiteral("[Funcionario.SALARIO]")},
                   {QStringLiteral("Extra:"), QStringLiteral("[Funcionario.EXTRA]")}},
                  ds);
    // a date not set prints empty
    formata(r, QStringLiteral("Gerais"), {3, 4, 5}, QStringLiteral("dd/mm/yyyy"));
    // Same money mask as the other amounts on these sheets, while the bank account balances use
    // the price mask variable instead.
    formata(r, QStringLiteral("Gerais"), {8, 9}, MascaraValorContabil());
}

// Attaches the row that all three blocks read.
void ConfiguraRelFichaFuncionario(rep::Report &r, const std::shared_ptr<rep::TableReportData> &funcionario)
{
    DefineTituloContabil(r, QString::fromUtf8("Ficha do Funcionário"));
    r.setDataSet(QStringLiteral("Funcionario"), funcionario);
}

// A discount with a registered kind prints the kind's description; when the join finds none,
// k.DESCRICAO is null and coalesce falls back to the entry's own text. The result gets the new
// name DESCRICAO_DESC so that it does not collide with a DESCRICAO already brought by vd.*.
std::shared_ptr<rep::TableReportData> CarregaFichaDescontoFunc(platform::db::Connection &c, int id)
{
    return leChave(c,
                   QStringLiteral("select vd.*, coalesce(k.DESCRICAO, vd.DESCRICAO) as DESCRICAO_DESC "
                                  "from V_FUNC_DESCONTOS vd left join TB_FUNC_DESCONTO_DESCR k on k.ID_DESC = "
                                  "vd.ID_DESC where vd.ID_FUNDESC = :PMIDFUNDESC"),
                   QStringLiteral("PMIDFUNDESC"), id);
}

// Block and data set have different names here: Desconto names the texts and is what formata
// receives, whereas Desc is the prefix inside the expressions.
void MontaRelFichaDescontoFunc(rep::Report &r)
{
    AdicionaBloco(r, QStringLiteral("Desconto"), QString::fromUtf8("Dados do Desconto do Funcionário"),
                  {{QString::fromUtf8("Dt. Emissão:"), QStringLiteral("[Desc.DATA]")},
                   {QString::fromUtf8("Mês/Ano:"), QStringLiteral("[Desc.MES_ANO]")},
                   {QString::fromUtf8("Funcionário:"), QStringLiteral("[Desc.ID_FUNCIONARIO] - [Desc.NOME]")},
                   {QString::fromUtf8("Descrição:"), QStringLiteral("[Desc.DESCRICAO_DESC]")},
                   {QString::fromUtf8("Histórico:"), QStringLiteral("[Desc.HISTORICO]")},
                   {QStringLiteral("Valor:"), QStringLiteral("[Desc.VALOR]")}},
                  QStringLiteral("Desc"));
    formata(r, QStringLiteral("Desconto"), {0}, QStringLiteral("dd/mm/yyyy"));
    formata(r, QStringLiteral("Desconto"), {5}, MascaraValorContabil());
}

// The table is bound as Desc, the prefix of the expressions, and not under the block name
// Desconto.
void ConfiguraRelFichaDescontoFunc(rep::Report &r, const std::shared_ptr<rep::TableReportData> &desconto)
{
    DefineTituloContabil(r, QString::fromUtf8("Ficha de Desconto do Funcionário"));
    r.setDataSet(QStringLiteral("Desc"), desconto);
}

} // namespace tavil::backoffice
