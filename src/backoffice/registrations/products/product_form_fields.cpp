/*
 * Supplies the product form with its choice lists, small lookups and input rules, with no widget
 * code. The lists come from SQL, from the fiscal tables or from fixed text, and share one shape, a
 * trimmed code with its description, which IndiceCodigo then searches. The rule functions take
 * plain values and answer with a result, a message, or a message paired with a control name,
 * leaving the form to act on it. Nothing here writes to the database, and the one state carried
 * between calls, the Enter flag, belongs to the caller.
 */
#include "backoffice/registrations/products/product_form_fields.h"

#include "shared/routines/text/text_checks.h"

#include "backoffice/registrations/tax/estados.h"
#include "backoffice/registrations/tax/tabelas_fiscais.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QTime>

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Expects the code in the first selected column and the description in the second. Numeric ids are
// read as text too, so an id of 12 becomes "12". The SQL takes no parameters, which is why queries
// that need one run their own loop.
std::vector<TCodigoDescricao> Lista(platform::db::Connection &conexao, const QString &sql)
{
    std::vector<TCodigoDescricao> r;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString()});
    return r;
}

// A code table of the tax windows, its codes trimmed.
std::vector<TCodigoDescricao> Lista(platform::db::Connection &conexao, TTabelaFiscal tabela)
{
    std::vector<TCodigoDescricao> r;
    for (const TCodigoDescricao &linha : TTabelasFiscais(conexao).Lista(tabela))
        r.push_back({linha.codigo.trimmed(), linha.descricao});
    return r;
}

} // namespace

// Like the three lists after it, this goes through the TTabelaFiscal overload, so the rows keep
// the order in which TTabelasFiscais returns them.
std::vector<TCodigoDescricao> ListaCSTICMS(platform::db::Connection &conexao)
{
    return Lista(conexao, TTabelaFiscal::CST);
}

std::vector<TCodigoDescricao> ListaCSOSN(platform::db::Connection &conexao)
{
    return Lista(conexao, TTabelaFiscal::CSOSN);
}

std::vector<TCodigoDescricao> ListaCSTIPI(platform::db::Connection &conexao)
{
    return Lista(conexao, TTabelaFiscal::CSTIPI);
}

std::vector<TCodigoDescricao> ListaCENQ(platform::db::Connection &conexao)
{
    return Lista(conexao, TTabelaFiscal::CENQ);
}

// Fixed list that needs no connection. The codes run from "0" to "8" without gaps, so each entry's
// position equals its code: IndiceCodigo finds "3" at index 3. Inserting or reordering entries
// would break that match.
std::vector<TCodigoDescricao> ListaOrigens()
{
    return {
        {QStringLiteral("0"), QStringLiteral("Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8")},
        {QStringLiteral("1"),
         QStringLiteral("Estrangeira - Importação direta, exceto a indicada no código 6")},
        {QStringLiteral("2"),
         QStringLiteral("Estrangeira - Adquirida no mercado interno, exceto a indicada no "
                        "código 7")},
        {QStringLiteral("3"), QStringLiteral("Nacional, conteúdo de importação superior a 40% e inferior ou "
                                             "igual a 70%")},
        {QStringLiteral("4"), QStringLiteral("Nacional, produção conforme os processos produtivos básicos")},
        {QStringLiteral("5"), QStringLiteral("Nacional, conteúdo de importação inferior ou igual a 40%")},
        {QStringLiteral("6"),
         QStringLiteral("Estrangeira - Importação direta, sem similar nacional, da lista "
                        "da CAMEX")},
        {QStringLiteral("7"),
         QStringLiteral("Estrangeira - Adquirida no mercado interno, sem similar nacional, "
                        "da lista da CAMEX")},
        {QStringLiteral("8"), QStringLiteral("Nacional, conteúdo de importação superior a 70%")},
    };
}

std::vector<TCodigoDescricao> ListaServicosLST(platform::db::Connection &conexao)
{
    return Lista(conexao,
                 QStringLiteral("select COD_LST, DESCRICAO from TB_EST_SERVICO_SIS order by COD_LST"));
}

std::vector<TCodigoDescricao> ListaGrupos(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select ID_GRUPO, DESCRICAO from TB_EST_GRUPO order by DESCRICAO"));
}

std::vector<TCodigoDescricao> ListaSubGrupos(platform::db::Connection &conexao, int idGrupo)
{
    std::vector<TCodigoDescricao> r;
    // Without a chosen group the list is empty and no query runs.
    if (idGrupo <= 0)
        return r;
    Query q(conexao, QStringLiteral("select ID_SUBGRUPO, DESCRICAO from TB_EST_SUBGRUPO where ID_GRUPO = :G "
                                    "order by DESCRICAO"));
    q.param(QStringLiteral("G")).setInteger(idGrupo);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString()});
    return r;
}

std::vector<TCodigoDescricao> ListaFornecedoresAtivos(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select ID_FORNEC, NOME from V_FORNECEDORES where STATUS = 'A' "
                                         "order by NOME"));
}

std::vector<TCodigoDescricao> ListaCFOPSaida(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select CFOP, DESCRICAO from TB_CFOP_SIS where CFOP starting with "
                                         "'5' order by CFOP"));
}

std::vector<TCodigoDescricao> ListaMotivosDesoneracao(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select ID_MOTIVO_DESO, DESCRICAO from TB_MOTIVO_DESO_SIS order by "
                                         "ID_MOTIVO_DESO"));
}

// Tells whether another identifier already holds this reference. The row of idIdentificador itself
// is left out, so saving a product again with its own reference does not count as a duplicate.
bool ReferenciaEmOutroProduto(platform::db::Connection &conexao, const QString &referencia, int idIdentificador)
{
    // A blank reference is never a duplicate, so products without one do not clash with each
    // other.
    if (referencia.trimmed().isEmpty())
        return false;
    Query q(conexao, QStringLiteral("select count(*) from TB_EST_PRODUTO where REFERENCIA = :REF and "
                                    "ID_IDENTIFICADOR <> :ID"));
    q.param(QStringLiteral("REF")).setString(referencia.trimmed());
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    // count(*) without grouping always yields one row, so no eof test is needed before reading it.
    return q.field(0).asInteger() > 0;
}

// Turns the text of a partly filled time mask into a full time by putting zeros in the gaps:
// "1_:5_" becomes "10:50" and an untouched "__:__" becomes "00:00", which is valid. The filled
// text is returned even when it is no real time, such as "29:00"; only the flag tells the two
// apart.
QString HorarioPromocao(const QString &digitado, bool *valido)
{
    QString t = digitado;
    for (QChar &c : t)
        if (c == QLatin1Char(' ') || c == QLatin1Char('_'))
            c = QLatin1Char('0');
    // The flag is optional; a caller that passes null gets just the text.
    if (valido)
        *valido = QTime::fromString(t, QStringLiteral("HH:mm")).isValid();
    return t;
}

// Finds the position of a code, or -1. The match is by prefix and the first hit in list order
// wins: with codes "00", "10" and "20", "1" gives 1 and "3" gives -1.
int IndiceCodigo(const std::vector<TCodigoDescricao> &lista, const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Every string starts with an empty one, so without this test a blank code would select the
    // first entry.
    if (c.isEmpty())
        return -1;
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].codigo.startsWith(c))
            return int(i);
    return -1;
}

// Searches the active accounts whose code begins with 3 or 4, in code order. A blank text lists
// them all; otherwise the description must begin with the trimmed text.
std::vector<TContaPlano> PesquisaPlanoContas(platform::db::Connection &conexao, const QString &texto)
{
    const QString t = texto.trimmed();
    // The parentheses around the two code tests matter: "and" binds tighter than "or", so without
    // them the status and description conditions would each cover only one of the two branches.
    QString sql = QStringLiteral("select ID_CTAPLA, DESCRICAO, COD_CONTA from TB_PLANO_CONTAS "
                                 "where STATUS = 'A' and (COD_CONTA starting with '3' or COD_CONTA starting "
                                 "with '4')");
    if (!t.isEmpty())
        sql += QStringLiteral(" and DESCRICAO starting with :DESCRICAO");
    sql += QStringLiteral(" order by COD_CONTA");
    Query q(conexao, sql);
    // Must follow the same condition that added the placeholder to the SQL, since the parameter
    // exists only then.
    if (!t.isEmpty())
        q.param(QStringLiteral("DESCRICAO")).setString(t);
    std::vector<TContaPlano> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

// Accepts the first account of a search result only when its description equals the trimmed text,
// case included. The empty list is tested first because front() needs at least one element.
std::optional<TContaPlano> ContaExata(const std::vector<TContaPlano> &contas, const QString &texto)
{
    if (contas.empty() || texto.trimmed().isEmpty() || contas.front().descricao != texto.trimmed())
        return std::nullopt;
    return contas.front();
}

// An id of 0 or less and an id with no row both give an empty description, so the caller cannot
// tell them apart.
QString DescricaoPlanoConta(platform::db::Connection &conexao, int idCtaPla)
{
    if (idCtaPla <= 0)
        return QString();
    Query q(conexao, QStringLiteral("select DESCRICAO from TB_PLANO_CONTAS where ID_CTAPLA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaPla);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Decides what leaving the account field leads to. Blank text gives a notice; other text asks for
// a search only if it differs from the chosen description, ignoring case and outer spaces:
// "aluguel " against "ALUGUEL" needs none.
TSaidaPlanoConta SaidaPlanoConta(const QString &texto, const QString &descricaoEscolhida)
{
    TSaidaPlanoConta r;
    if (texto.trimmed().isEmpty())
        r.aviso = QStringLiteral("É necessário preencher o campo de Plano de Contas");
    else
        r.pesquisar = texto.trimmed().toUpper() != descricaoEscolhida.trimmed().toUpper();
    return r;
}

QString UFEmitente(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"));
    q.open();
    // Trimmed so that a padded value still matches a plain two-letter state code in a lookup such
    // as the one in MVAParaEdicao.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Builds the per-state values for editing. A stored row wins and fills every state from its UF_
// columns; without one, only the company's own state is seeded, with the product's single value.
MVAPorEstado MVAParaEdicao(platform::db::Connection &conexao, int idIdentificador, Currency mvaProduto,
                           const QString &ufEmitente)
{
    MVAPorEstado r;
    r.idIdentificador = idIdentificador;
    Query q(conexao, QStringLiteral("select * from TB_EST_MVA_UF where ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    if (!q.eof()) {
        for (const QString &uf : EstadosBrasileiros())
            r.mva.insert(uf, LeValor(q, QStringLiteral("UF_") + uf));
        return r;
    }
    // A blank or unknown state adds no entry, so the map stays empty rather than gaining a key
    // outside the state list.
    if (EstadosBrasileiros().contains(ufEmitente))
        r.mva.insert(ufEmitente, mvaProduto);
    return r;
}

// Quantity and unit must be given together or both left out. The pair holds the message and the
// control to focus: quantity 2 with unit 0 points to cbUnidade, quantity 0 with unit 3 points to
// edtQuantidade, and 0 with 0 passes.
std::optional<std::pair<QString, QString>> ValidaUnidadeReferencia(Currency quantidade, int unidade)
{
    if (quantidade < Currency(0))
        return std::make_pair(QStringLiteral("Quantidade não pode ser negativa."),
                              QStringLiteral("edtQuantidade"));
    if (quantidade > Currency(0) && unidade <= 0)
        return std::make_pair(
            QStringLiteral("Se informar a quantidade é obrigatório informar a unidade de medida."),
            QStringLiteral("cbUnidade"));
    if (quantidade == Currency(0) && unidade > 0)
        return std::make_pair(
            QStringLiteral("Se informar a unidade de medida é obrigatório informar a quantidade."),
            QStringLiteral("edtQuantidade"));
    return std::nullopt;
}

// Returns the first reason that prevents the lookup by bar code, or nothing when it may go on. The
// order decides which message appears: an item excluded from consultation is reported before a
// blank bar code, and that before the missing range.
std::optional<QString> ImpedimentoConsultaEAN(const TItemProduto &item, const QString &codFaixa)
{
    if (item.consultarImendes == QLatin1String("N"))
        return QStringLiteral(
            "Para retornar a tributação, é necessário que a opção Consultar esteja selecionada.");
    const QString codigo = item.codBarra.trimmed();
    if (codigo.isEmpty())
        return QStringLiteral("Preencha o Código de Barras para realizar a consulta ou utilize a opção "
                              "Consultar Descrição.");
    if (codFaixa.trimmed().isEmpty())
        return QStringLiteral("Para retornar a tributação, é necessário configurar a faixa de enquadramento "
                              "da sua empresa.\rSelecione a taxa no Cadastro do Emitente, aba Faixas de "
                              "Enquadramento.");
    if (codigo.size() == 7 && codigo.startsWith(QLatin1Char('2')))
        return QStringLiteral("Este produto possui código de barras de produto pesado, não será feita a "
                              "consulta.\rSe necessário, efetue a consulta pela descrição.");
    return std::nullopt;
}

// Maps a key to a focus move according to the kind of control. Enter is left alone in the controls
// listed; the others move on. The arrows move only from the two edit kinds, so EditSimples ignores
// Enter yet still answers Up and Down.
AcaoTecla AcaoTeclaFormularioProduto(int tecla, ControleTecla controle)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        switch (controle) {
        case ControleTecla::Botao:
        case ControleTecla::EditSimples:
        case ControleTecla::Texto:
        case ControleTecla::Grade:
        case ControleTecla::CaixaMarcacao:
        case ControleTecla::ComboAberto:
            return AcaoTecla::Nenhuma;
        default:
            return AcaoTecla::ProximoControle;
        }
    }
    if ((tecla == Qt::Key_Up || tecla == Qt::Key_Down) &&
        (controle == ControleTecla::Edit || controle == ControleTecla::EditSimples))
        return tecla == Qt::Key_Down ? AcaoTecla::ProximoControle : AcaoTecla::ControleAnterior;
    return AcaoTecla::Nenhuma;
}

// The second Enter in a row leaves the text; the first only sets the flag. Any other key clears
// it, so Enter, "a", Enter stays in the field. After a move the flag is false again and the count
// restarts. The caller must keep the same flag between key presses.
bool EnterMudaDeControleNoTexto(int tecla, bool &primeiroEnter)
{
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
        primeiroEnter = false;
        return false;
    }
    const bool muda = primeiroEnter;
    primeiroEnter = !muda;
    return muda;
}

// Returns the text to let through, or nothing to refuse the key. Letters come back in upper case,
// so "i" is entered as "I"; editing and Enter keys pass unchanged.
std::optional<QString> TeclaColunaComposicaoSerial(int tecla, const QString &textoTecla)
{
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        return textoTecla;
    const QString letra = textoTecla.toUpper();
    if (letra == QLatin1String("A") || letra == QLatin1String("I"))
        return letra;
    return std::nullopt;
}

bool CaractereRecusadoDigitado(const QString &textoTecla)
{
    // The size test comes first because front() needs a character; keys that produce no text or
    // several characters are not refused here.
    return textoTecla.size() == 1 && shared::CaractereRecusadoTexto(textoTecla.front());
}

// Checks the whole description, so it also covers text that did not arrive key by key, such as a
// paste.
std::optional<std::pair<QString, QString>> DicaCaracteresDescricao(const QString &descricao)
{
    if (shared::ValidaCaracteresTexto(descricao))
        return std::nullopt;
    return std::make_pair(QStringLiteral("Verifique"), QStringLiteral("Caracteres inválidos encontrados"));
}

} // namespace tavil::backoffice
