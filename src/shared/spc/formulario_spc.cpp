/*
 * Turns database settings and the parsed bureau answer into the texts the query form shows. The
 * first half runs SQL: it lists products with their extra inputs and gathers the login, grace
 * days, repeat permission and environment. The second half builds one TabelaSPC per tab from
 * TRetornosSPC: nova sets up columns, titles and grid order, records become rows of texts, and
 * corta limits their length. Rows are stored in the order of colunas while titulos runs parallel
 * to ordem, so a changed column touches the row, its widths, the titles and the order together. No
 * state is kept between calls.
 */
#include "shared/spc/formulario_spc.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::shared::spc {

namespace {

using platform::db::Query;

// An absent text becomes an empty one, so the row builders can join and cut texts without testing
// each optional first.
QString t(const Texto &texto)
{
    return texto.value_or(QString());
}

// Splits both lists at commas, so no column name or title may contain one. The titles match the
// entries of ordem, not those of colunas: the score table has five columns but four titles,
// because its message column stays out of the grid.
TabelaSPC nova(const char *colunas, const char *titulos, std::vector<int> ordem)
{
    TabelaSPC tabela;
    tabela.colunas = QString::fromUtf8(colunas).split(QLatin1Char(','));
    tabela.titulos = QString::fromUtf8(titulos).split(QLatin1Char(','));
    tabela.ordem = std::move(ordem);
    return tabela;
}

// Cuts each text to its display column.
QStringList corta(QStringList linha, std::initializer_list<int> larguras)
{
    // Widths are matched to cells by position, so a row must have at least as many cells as there
    // are widths. The list arrives by value, which leaves the caller's row uncut.
    int i = 0;
    for (int largura : larguras) {
        linha[i] = linha[i].left(largura);
        ++i;
    }
    return linha;
}

// The cells follow the column order of TabelaScore. The probability is cut to five characters
// before the sign is added, so "12.3456" shows as "12.34%" and an absent one as a bare "%".
QStringList linhaScore(const score2 &s)
{
    return corta({t(s.indice), t(s.probabilidade).left(5) + QLatin1Char('%'),
                  t(s.mensagemInterpretativaScore), t(s.horizonte), t(s.classeRisco)},
                 {10, 10, 1000, 10, 30});
}

} // namespace

std::vector<ProdutoSPC> ProdutosDoFuncionario(platform::db::Connection &conexao, int idFuncionario)
{
    // Employee 0 gets the statement without the link table. That text has no :FUNC, which is why
    // the parameter is bound under the matching test below.
    Query q(
        conexao,
        idFuncionario == 0
            ? QStringLiteral("select distinct C.ID_CAD_CONSULTA, C.DESCRICAO from TB_SPC_CAD_CONSULTAS_SIS C "
                             "where C.STATUS = 'A' and C.ID_ORIGEM = 2 order by 1 desc")
            : QStringLiteral("select distinct C.ID_CAD_CONSULTA, C.DESCRICAO from TB_SPC_CAD_CONSULTAS_SIS C "
                             "join TB_FUNC_CONSULTA_SPC F on F.ID_CAD_CONSULTA = C.ID_CAD_CONSULTA "
                             "where C.STATUS = 'A' and C.ID_ORIGEM = 2 and F.ID_FUNCIONARIO = :FUNC "
                             "order by 1 desc"));
    if (idFuncionario != 0)
        q.param(QStringLiteral("FUNC")).setInteger(idFuncionario);
    std::vector<ProdutoSPC> produtos;
    // Fields are read by their position in the select list, so both statements must keep the code
    // first and the description second. The "order by 1" depends on the same position.
    for (q.open(); !q.eof(); q.next())
        produtos.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return produtos;
}

std::vector<InsumoSPC> InsumosDoProduto(platform::db::Connection &conexao, int idCadConsulta)
{
    Query q(conexao,
            QStringLiteral("select ID_INSUMO, DESCRICAO, DESC_REFERENCIA_WS, CODIGO_INSUMO_WS from "
                           "TB_SPC_CAD_INSUMOS_SIS where ID_CAD_CONSULTA = :CAD order by ID_INSUMO"));
    q.param(QStringLiteral("CAD")).setInteger(idCadConsulta);
    std::vector<InsumoSPC> insumos;
    // The four values fill InsumoSPC in the order its members are declared, so the select list and
    // the struct have to change together.
    for (q.open(); !q.eof(); q.next())
        insumos.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(),
                           q.field(2).asString().trimmed(), q.field(3).asString().trimmed()});
    return insumos;
}

QString ChaveAdicional(const InsumoSPC &insumo)
{
    // With referencia "R" and codigo "7" the key is "R|7"; with an empty codigo it is "R", without
    // a trailing bar.
    return insumo.codigo.isEmpty() ? insumo.referencia : insumo.referencia + QLatin1Char('|') + insumo.codigo;
}

ParametrosFormSPC CarregaParametros(platform::db::Connection &conexao, int idFuncionario)
{
    ParametrosFormSPC p;
    // Reads one parameter row of this employee. The flag tells a missing row from a row with empty
    // content, as both come back as an empty text.
    auto proprio = [&](const char *chave, bool *existe) {
        Query q(conexao, QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = :INF and "
                                        "ID_FUNCIONARIO = :FUNC"));
        q.param(QStringLiteral("INF")).setString(QLatin1String(chave));
        q.param(QStringLiteral("FUNC")).setInteger(idFuncionario);
        q.open();
        *existe = !q.eof();
        return *existe ? q.field(0).asString().trimmed() : QString();
    };
    bool temUsuario = false, temSenha = false, temReconsulta = false;
    const QString usuario = proprio("SPC_USUARIO", &temUsuario);
    const QString senha = proprio("SPC_SENHA", &temSenha);
    // The user row alone decides the source, so that name and password come from the same place.
    // An SPC_USUARIO row with empty content still keeps the TB_FUNCIONARIO login out, and an
    // SPC_SENHA row without a user row is not used.
    if (temUsuario) {
        p.usuario = usuario;
        p.senhaEmbaralhada = senha;
    } else {
        Query q(
            conexao,
            QStringLiteral("select SPC_USUARIO, SPC_SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = :FUNC"));
        q.param(QStringLiteral("FUNC")).setInteger(idFuncionario);
        q.open();
        if (!q.eof()) {
            p.usuario = q.field(0).asString().trimmed();
            p.senhaEmbaralhada = q.field(1).asString().trimmed();
        }
    }
    // A missing row reads as empty text and so means no permission.
    p.permiteReconsulta = proprio("SPC_PERMITE_RECONSULTA_SPC", &temReconsulta) == QLatin1String("S");
    {
        // Not tied to the employee asked for: of all the rows with this setting, the one with the
        // lowest ID_FUNCIONARIO counts.
        Query q(conexao, QStringLiteral("select first 1 CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                        "'SPC_DIAS_CARENCIA_CONSULTA' order by ID_FUNCIONARIO"));
        q.open();
        bool ok = false;
        // With no row, ok stays false. "15" gives 15 days, while "-3", "1,5" and an empty text all
        // end as 0.
        const int dias = q.eof() ? 0 : q.field(0).asString().trimmed().toInt(&ok);
        p.diasCarenciaConsulta = ok && dias > 0 ? dias : 0;
    }
    // Any value but "1", a missing one included, selects homolog, so production has to be switched
    // on explicitly.
    p.ambiente =
        LeParametroFuncionario(conexao, QStringLiteral("SPC_AMBIENTE"), 0).trimmed() == QLatin1String("1")
            ? TAmbiente::producao
            : TAmbiente::homolog;
    return p;
}

QString TextoDataSPC(const DataHora &data)
{
    return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TextoMoedaSPC(const Texto &valor)
{
    if (!valor)
        return QString();
    // Works on a copy, because the untouched text is what gets returned when parsing fails. The
    // first point becomes a comma before TryStrToCurr reads the amount: "1234.5" is parsed as
    // "1234,5".
    QString texto = *valor;
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        texto[ponto] = QLatin1Char(',');
    platform::Currency moeda;
    if (!platform::TryStrToCurr(texto.trimmed(), &moeda))
        return *valor;
    return platform::FormatCurr(QStringLiteral("R$ ###,##0.00"), moeda);
}

TabelaSPC TabelaProtestos(const TRetornosSPC &r)
{
    TabelaSPC tab =
        nova("cartorio,data,enderecoCartorio,valor,cidadeEstado,telefoneCartorio",
             "Cartório,Data,Valor,Cidade/UF,Endereço Cartório,Telefone Cartório", {0, 1, 3, 4, 2, 5});
    for (const protesto2 &p : r.Protestos) {
        // Such an entry only reports that nothing was found, so it must not appear as a protest
        // row. The comparison is made in upper case to match any spelling of the message in
        // capitals or small letters.
        if (t(p.mensagemInativo).toUpper().contains(QStringLiteral("NENHUM PROTESTO")))
            continue;
        // An entry without a registry name shows its message in that column instead. The test is
        // on empty text, not on an absent value, since the reader stores an empty text for a
        // missing attribute.
        const QString cartorio = t(p.cartorio).isEmpty() ? t(p.mensagemInativo).left(100) : t(p.cartorio);
        tab.linhas.push_back(corta({cartorio, TextoDataSPC(p.data), t(p.endereco), TextoMoedaSPC(p.valor),
                                    t(p.cidadeEstado), t(p.telefone)},
                                   {100, 10, 200, 50, 50, 20}));
    }
    return tab;
}

TabelaSPC TabelaRegistrosCheque(const TRetornosSPC &r)
{
    TabelaSPC tab = nova("associado,data,valor,motivo,dataEmissao,dataInclusao,dataVencimento",
                         "Associado,Data,Valor,Motivo,Data de Emissão,Data Inclusão,Data Vencimento",
                         {0, 1, 2, 3, 4, 5, 6});
    // A cheque without associado or valorRegistro keeps an empty text in that cell, so the cells
    // after it stay under their own columns.
    for (const registroCheque2 &c : r.RegistrosCheque)
        tab.linhas.push_back(corta(
            {c.associado ? t(c.associado->nomeFantasia) : QString(), TextoDataSPC(c.dataRegistro),
             c.valorRegistro ? TextoMoedaSPC(c.valorRegistro->texto) : QString(), t(c.motivoRegistro),
             TextoDataSPC(c.dataEmissao), TextoDataSPC(c.dataPublicacao), TextoDataSPC(c.dataVencimento)},
            {100, 10, 50, 50, 10, 10, 10}));
    return tab;
}

TabelaSPC TabelaRegistrosSPC(const TRetornosSPC &r)
{
    TabelaSPC tab =
        nova("associado,dataPublicacao,origemRegistro,motivoRegistro,valor,dataVencimento,contrato,"
             "modalidadeCredito",
             "Associado,Data Publicação,Origem Registro,Motivo,Valor,Data Vencimento,Contrato,"
             "Modalidade Crédito",
             {0, 1, 2, 3, 4, 5, 6, 7});
    for (const registroSPC2 &s : r.Registros) {
        // An empty associado2 stands in for a missing one, so both name parts read as empty.
        const associado2 a = s.associado.value_or(associado2{});
        // The first cell joins both names without a separator and is then cut to 100 characters in
        // total: a nomeFantasia of 70 leaves 30 for razaoSocial, and one of 100 or more leaves
        // none.
        tab.linhas.push_back(
            corta({(t(a.nomeFantasia).left(100) + t(a.razaoSocial)), TextoDataSPC(s.dataPublicacao),
                   t(s.origemRegistro), t(s.motivoRegistro), TextoMoedaSPC(s.valor),
                   TextoDataSPC(s.dataVencimento), t(s.contrato), t(s.modalidadeCredito)},
                  {100, 10, 50, 50, 50, 50, 50, 50}));
    }
    return tab;
}

TabelaSPC TabelaCCFs(const TRetornosSPC &r)
{
    // The grid moves alineaDevolucao to the end: the fourth title, "Qtde.", belongs to ordem[3],
    // which is 4, the column quantidadeCheques.
    TabelaSPC tab =
        nova("nomeConsumidor,banco,agencia,alineaDevolucao,quantidadeCheques,dataUltimaOcorrencia,"
             "dataInclusao",
             "Nome,Banco,Agência,Qtde.,Data Últ. Ocor.,Data Inclusão,Alínea", {0, 1, 2, 4, 5, 6, 3});
    // The widths follow the stored columns, not the grid, so the 100 in fourth place belongs to
    // alineaDevolucao. An absent cheque count is shown as 0.
    for (const ccf2 &c : r.CCFs)
        tab.linhas.push_back(corta({t(c.nomeConsumidor), t(c.banco), t(c.agencia), t(c.alineaDevolucao),
                                    QString::number(c.quantidadeCheques.value_or(0)),
                                    TextoDataSPC(c.dataUltimaOcorrencia), TextoDataSPC(c.dataInclusao)},
                                   {100, 50, 10, 100, 10, 10, 10}));
    return tab;
}

TabelaSPC TabelaAcoes(const TRetornosSPC &r)
{
    TabelaSPC tab =
        nova("varaAcao,cidadeAcao,dataOcorrencia,dataInclusao,autorAcao,tipoAcao,valorAcao",
             "Vara Ação,Cidade Ação,Data Ocorrência,Data Inclusão,Autor Ação,Tipo Ação,Valor Ação",
             {0, 1, 2, 3, 4, 5, 6});
    // The amount is shown as it came, cut to 15 characters; unlike the other tabs it does not go
    // through TextoMoedaSPC.
    for (const acao2 &a : r.acoes)
        tab.linhas.push_back(corta({t(a.vara), t(a.cidade), TextoDataSPC(a.dataOcorrencia),
                                    TextoDataSPC(a.dataInclusao), t(a.autor), t(a.tipo), t(a.valor)},
                                   {100, 100, 10, 10, 100, 100, 15}));
    return tab;
}

TabelaSPC TabelaParticipacoes(const TRetornosSPC &r)
{
    TabelaSPC tab =
        nova("nomeParticipante,documentoParticipante,cargoParticipante,dataEntrada,percentualParticipacao",
             "Nome Participante,Documento,Cargo,Data Entrada,%", {0, 1, 2, 3, 4});
    // Name and documento are passed apart from the socio2 because they come from the company in
    // one list and from the partner in the other.
    auto linha = [&](const Texto &nome, const Texto &documento, const socio2 &s) {
        tab.linhas.push_back(
            corta({t(nome), t(documento), t(s.cargo), TextoDataSPC(s.dataEntrada), t(s.participacao)},
                  {100, 50, 100, 10, 10}));
    };
    // Only the first partner of a company gives cargo, date and share. A company without partners
    // still gets its row, with these three cells empty.
    for (const participacaoEmpresa2 &p : r.participacoes)
        linha(p.nome, p.documento, p.socios.empty() ? socio2{} : p.socios.front());
    for (const socio2 &s : r.socios)
        linha(s.nome, s.documento, s);
    return tab;
}

TabelaSPC TabelaScore(const TRetornosSPC &r, QString *mensagem)
{
    // Column 2, the message, is stored in each row but missing from ordem, so the form can get it
    // only from the row itself or through `mensagem`.
    TabelaSPC tab = nova("indice,probabilidade,mensagem,horizonte,classeRisco",
                         "Índice,Probabilidade,Horizonte,Classe Risco", {0, 1, 3, 4});
    // Every added row overwrites the message, so the order of the four tests below decides which
    // one remains: with both score3meses and score12meses present it is that of score12meses. With
    // no score at all *mensagem is left untouched, so the caller has to set it beforehand. A null
    // pointer is allowed.
    auto adiciona = [&](const QStringList &linha) {
        tab.linhas.push_back(linha);
        if (mensagem)
            *mensagem = linha[2];
    };
    if (r.score)
        adiciona(linhaScore(*r.score));
    // This source has no horizon or risk class; the two empty texts keep the row at the five cells
    // corta expects.
    if (r.riskScoring)
        adiciona(corta({r.riskScoring->fatorRiskscoring.value_or(XsDecimal{}).texto,
                        r.riskScoring->fatorPrinad.value_or(XsDecimal{}).texto + QLatin1Char('%'),
                        t(r.riskScoring->mensagemInterpretacao), QString(), QString()},
                       {10, 10, 1000, 10, 30}));
    if (r.score3meses)
        adiciona(linhaScore(*r.score3meses));
    if (r.score12meses)
        adiciona(linhaScore(*r.score12meses));
    return tab;
}

} // namespace tavil::shared::spc
