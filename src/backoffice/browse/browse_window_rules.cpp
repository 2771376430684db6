/*
 * Turns module identifiers, permission profiles and row values into plain results (flags, colours,
 * ORDER BY text, rows to store) that a caller applies to its window. Nothing is remembered between
 * calls; the static tables are constant, so everything that varies arrives as an argument or is
 * read through the caller's connection. The permission and colour rules work in layers: each
 * starts from defaults and a later assignment replaces an earlier one, so the order of the
 * statements is part of the rule. The three settings writers go through gravaParametro, and
 * LeAparenciaModulo reads font and stripe colour back with defaults for unusable values.
 */
#include "backoffice/browse/browse_window_rules.h"

#include <array>
#include <cmath>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/consultas_padrao_browse.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

namespace {

// A null or absent field reads as empty text, so callers compare the result directly without a
// null check.
QString texto(const ValorCampo &valor, const char *campo)
{
    return valor(QLatin1String(campo)).toString();
}

double numero(const ValorCampo &valor, const char *campo)
{
    return NumeroCampo(valor(QLatin1String(campo)));
}

// A date-time value loses its time part here, so comparisons with today work on whole days. Null
// or unconvertible values give an invalid QDate, which the due-date rules test with isValid before
// comparing.
QDate data(const ValorCampo &valor, const char *campo)
{
    const QVariant v = valor(QLatin1String(campo));
    return v.canConvert<QDate>() ? v.toDate() : QDate();
}

// Called at the end of a module's branch so that a marked row replaces whatever font colour the
// due date or payment gave. The STATUS step of RegraCorCelula still runs afterwards and may change
// the font again, but leaves the bold and the yellow background.
void marcado(const ValorCampo &valor, CorCelula &cor)
{
    if (texto(valor, "MARCADO") == QLatin1String("S")) {
        cor.fonte = cores::azul;
        cor.negrito = true;
        cor.fundo = cores::amarelo;
    }
}

} // namespace

// Several modules share one description: CAIXA, DESCONTOS and MOVDIARIO all give
// "Acessos_Modulo_Caixa", so recorded use under that name counts for the three of them.
QString DescricaoRecursoAjuda(const QString &modulo)
{
    static const QList<QPair<const char *, const char *>> recursos{
        {"CLIENTES", "Acessos_Modulo_Clientes"},
        {"FUNCIONARIOS", "Acessos_Modulo_Clientes"},
        {"DESCONTOS", "Acessos_Modulo_Caixa"},
        {"CAIXA", "Acessos_Modulo_Caixa"},
        {"MOVDIARIO", "Acessos_Modulo_Caixa"},
        {"FORNECEDORES", "Acessos_Modulo_Fornecedores"},
        {"ESTOQUE", "Acessos_Modulo_Estoque"},
        {"NFVENDA", "Acessos_Modulo_NFVenda"},
        {"NFCOMPRA", "Acessos_Modulo_NFCompra"},
        {"BANCOS", "Acessos_Modulo_Bancos"},
        {"MOVBANCOS", "Acessos_Modulo_Bancos"},
        {"CHEQUESPRE", "Acessos_Modulo_Cheques"},
        {"CTASRECEBER", "Acessos_Modulo_Contas_Receber"},
        {"CTASPAGAR", "Acessos_Modulo_Contas_Pagar"},
    };
    // The upper-casing lets any letter case match here, unlike ItemMenuRelatorios and
    // ModuloBrowsePorNome, which need the identifier exactly as listed.
    const QString m = modulo.toUpper();
    for (const auto &[nome, descricao] : recursos)
        if (m == QLatin1String(nome))
            return QLatin1String(descricao);
    return {};
}

// Only the existence of a row matters, hence "select 1" and the eof test. QUANTIDADE is compared
// per joined row and not summed, so two rows with 2 uses each do not count as known.
bool RecursoAjudaConhecido(platform::db::Connection &conexao, const QString &descricao)
{
    try {
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(
            conexao,
            QStringLiteral("select 1 from TB_USO_RECURSO TUR inner join TB_USO_RECURSO_MODULO "
                           "TURM on TUR.ID_RECURSO = TURM.ID_RECURSO where TURM.QUANTIDADE > 2 "
                           "and TUR.DESCRICAO in (:DESCRICAO, :NOME)"),
            &t);
        // The feature-use log names the feature with spaces ("Acessos Modulo Clientes"); an earlier
        // installation wrote it with underscores.
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        // QString::replace edits in place, so it runs on a temporary copy; DESCRICAO keeps the
        // text as given and NOME gets the spaced form.
        q.param(QStringLiteral("NOME")).setString(QString(descricao).replace(u'_', u' '));
        q.open();
        return !q.eof();
    } catch (const std::exception &) {
        return false; // the hint shows
    }
}

// The size test comes first because at(3) needs at least four characters; an empty or short
// profile means disabled. "11110000" enables the reports, "11100000" does not.
bool RelatoriosHabilitados(const QString &p)
{
    return p.size() >= 4 && p.at(3) == QLatin1Char('1');
}

// MOVBANCOS and GERADORRELATORIOS have no entry and give an empty string, so the caller must be
// ready for a module without a reports item.
QString ItemMenuRelatorios(const QString &modulo)
{
    static const QList<QPair<const char *, const char *>> itens{
        {"CLIENTES", "miRelatoriosClientes"},
        {"FORNECEDORES", "miRelatoriosFornecedores"},
        {"ESTOQUE", "miRelatoriosEstoque"},
        {"CAIXA", "miRelatoriosCaixa"},
        {"MOVDIARIO", "miRelatoriosMovDiario"},
        {"BANCOS", "miRelatoriosBancoConta"},
        {"NFVENDA", "miRelatoriosVendas"},
        {"NFCOMPRA", "miRelatoriosCompra"},
        {"CTASRECEBER", "miRelatoriosReceber"},
        {"CTASPAGAR", "miRelatoriosPagar"},
        {"FUNCIONARIOS", "miRelatoriosFuncionarios"},
        {"CHEQUESPRE", "miRelatoriosCheque"},
        {"DESCONTOS", "miRelatoriosDescontos"},
    };
    for (const auto &[m, i] : itens)
        if (modulo == QLatin1String(m))
            return QLatin1String(i);
    return {};
}

double NumeroCampo(const QVariant &valor)
{
    // the lists' NUMERIC columns come as exact values
    if (valor.metaType() == QMetaType::fromType<platform::Currency>())
        return valor.value<platform::Currency>().toDouble();
    return valor.toDouble();
}

const QList<ModuloBrowse> &ModulosBrowse()
{
    // Built once on first use and constant afterwards, so the returned reference, and the pointers
    // ModuloBrowsePorNome hands out into it, stay valid while the program runs.
    static const QList<ModuloBrowse> modulos = [] {
        // Each row holds name, caption, dataset, source and menu, in that order; the module number
        // is not in the row. A new row must keep this order because the fields are picked by index
        // below.
        const QList<std::array<const char *, 5>> linhas{
            {"CLIENTES", "Cadastro de Clientes", "cdsBrowseCliente", "V_CLIENTES", "MainMenuClientes"},
            {"FORNECEDORES", "Cadastro de Fornecedores", "cdsBrowseFornecedor", "V_FORNECEDORES",
             "MainMenuFornecedores"},
            {"ESTOQUE", "Controle de Estoque", "cdsBrowseEstoque", "V_ESTOQUE_BROWSE", "MainMenuEstoque"},
            {"NFVENDA", "Notas Fiscais de Venda", "cdsBrowseNFVenda", "V_NFV", "MainMenuNFVenda"},
            {"NFCOMPRA", "Notas Fiscais de Compra", "cdsBrowseNFCompra", "V_NFC", "MainMenuNFCompra"},
            {"MOVDIARIO", "Movimento Diário", "cdsBrowseDiario", "V_MOVDIARIO", "MainMenuDiario"},
            {"BANCOS", "Controle Bancário", "cdsBrowseBanco_Cta", "TB_BANCO_CTA", "MainMenuBanco_Cta"},
            {"MOVBANCOS", "Controle Bancário - Movimento de todas as contas ", "cdsBrowseBanco_Movto",
             "V_BANCO_MOVTO", "MainMenuBanco_Movto"},
            {"CTASRECEBER", "Cadastro de Contas a Receber", "cdsBrowseConta_Receber", "V_CONTAS_RECEBER",
             "MainMenuConta_Receber"},
            {"CTASPAGAR", "Cadastro de Contas a Pagar", "cdsBrowseConta_Pagar", "V_CONTAS_PAGAR",
             "MainMenuConta_Pagar"},
            {"FUNCIONARIOS", "Cadastro de Funcionários", "cdsBrowseFuncionario", "V_FUNCIONARIOS",
             "MainMenuFuncionarios"},
            {"DESCONTOS", "Cadastro de Descontos de Funcionários", "cdsBrowseFunc_Desconto",
             "V_FUNC_DESCONTOS", "MainMenuDescontos"},
            {"CAIXA", "Caixa", "cdsBrowseCaixa", "SP_MOVDIARIO_SALDO(5)", "MainMenuCaixa"},
            {"CHEQUESPRE", "Cadastro de Cheques Pré-Datados", "cdsBrowseChequesPre", "V_CHEQUESPRE_BROWSE",
             "MainMenuChequesPre"},
            {"GERADORRELATORIOS", "Gerador de Relatório", "cdsGerador", "", "MainMenuGerador"},
        };
        QList<ModuloBrowse> out;
        for (const auto &l : linhas) {
            // fromUtf8 is needed for the accented captions such as "Movimento Diário"; a Latin-1
            // conversion would garble them. The initialiser is positional, so it must follow the
            // field order of ModuloBrowse.
            const QString nome = QString::fromUtf8(l[0]);
            out << ModuloBrowse{nome,
                                shared::NumeroModulo(nome),
                                QString::fromUtf8(l[1]),
                                QString::fromUtf8(l[2]),
                                QString::fromUtf8(l[3]),
                                QString::fromUtf8(l[4])};
        }
        return out;
    }();
    return modulos;
}

// The pointer refers to an element of the static table: the caller must not delete it and must
// test it for nullptr.
const ModuloBrowse *ModuloBrowsePorNome(const QString &nome)
{
    for (const ModuloBrowse &m : ModulosBrowse())
        if (m.nome == nome)
            return &m;
    return nullptr;
}

// Compares the whole string, so a profile with any other combination or length is not full, even
// if it has more flags set. No value satisfies both this and PerfilVisualizacao.
bool PerfilCompleto(const QString &p)
{
    return p == QLatin1String("11100000") || p == QLatin1String("11110000");
}

bool PerfilVisualizacao(const QString &p)
{
    return p == QLatin1String("00011000") || p == QLatin1String("00001000");
}

EstadoPermissoes RegrasPermissoes(const QString &p, const QString &perfilNFVenda, const QString &modulo,
                                  bool listaVazia, const QVariant &status)
{
    // Every flag starts from the struct's defaults, with all items enabled and itensFiltrarSeguem
    // off. The steps below mostly take rights away.
    EstadoPermissoes e;
    const bool v = PerfilVisualizacao(p);
    // A view profile still keeps alterar and imprimir here: "00001000" leaves novo, excluir and
    // visualizar off but those two on, while "01000000" loses all five.
    if (!PerfilCompleto(p)) {
        e.novo = e.excluir = e.visualizar = false;
        e.alterar = e.imprimir = v;
        e.itensVisualizar = e.subCadastros = false;
    } else {
        e.novo = e.alterar = e.excluir = true;
    }
    // Must follow the profile step, which sets alterar to true for full profiles and would
    // otherwise undo this.
    if (modulo == QLatin1String("DESCONTOS"))
        e.alterar = false;
    // Judged by the profile in NFVENDA whatever module is open, since the sales reports belong to
    // that module. "00010000" keeps them although it is not a full profile.
    if (!PerfilCompleto(perfilNFVenda) && perfilNFVenda != QLatin1String("00010000"))
        e.relatoriosVendas = false;
    if (modulo == QLatin1String("NFVENDA") || modulo == QLatin1String("NFCOMPRA")) {
        // A null or empty status matches neither prefix, so it does not block the buttons by
        // itself; an empty list does. With status "C", even a full profile loses excluir and
        // alterar.
        const QString s = status.isNull() ? QString() : status.toString();
        if (listaVazia || s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('X')))
            e.excluir = e.alterar = false;
    }
    // Profiles outside this list, the full ones among them, return here with filtering, messages,
    // finance buttons and "Editar" groups still at their defaults. A new restricted profile must
    // be added here or the steps below will not reach it.
    static const QStringList restritos{"00010000", "01000000", "01010000", "00001000", "00011000"};
    if (!restritos.contains(p))
        return e;
    // Of the five listed profiles, "01000000" and "01010000" keep filtering and the search box;
    // for these two the "Filtrar" items are then tied to the filter button's state.
    if (p == QLatin1String("00010000") || v)
        e.filtrar = e.caixaPesquisa = false;
    e.gruposEditar = false;
    e.itensMensagens = false;
    e.botoesFinanceiros = false;
    if (p == QLatin1String("01000000") || p == QLatin1String("01010000"))
        e.itensFiltrarSeguem = true;
    if (v)
        e.itensConsultaExtras = false;
    return e;
}

QString LegendaDetalhesModulo(const QString &modulo)
{
    static const QStringList registros{QStringLiteral("CLIENTES"),     QStringLiteral("ESTOQUE"),
                                       QStringLiteral("FORNECEDORES"), QStringLiteral("FUNCIONARIOS"),
                                       QStringLiteral("NFVENDA"),      QStringLiteral("NFCOMPRA")};
    if (registros.contains(modulo))
        return QStringLiteral("&Detalhes");
    if (modulo == QLatin1String("CTASRECEBER") || modulo == QLatin1String("CTASPAGAR"))
        return QStringLiteral("Detalhes");
    return QStringLiteral("Mostrar Detalhes");
}

QString TextoCelulaModulo(const QString &modulo, const QString &campo, const QString &texto)
{
    // The field name may come in any letter case, but the module and the stored letter must match
    // exactly; a lower-case "d" is shown unchanged.
    if (modulo != QLatin1String("CAIXA") || campo.compare(QLatin1String("TIPOSD"), Qt::CaseInsensitive) != 0)
        return texto;
    if (texto == QLatin1String("D"))
        return QStringLiteral("+");
    if (texto == QLatin1String("C"))
        return QStringLiteral("-");
    return texto;
}

// Both conditions are needed: the word in the history alone, with ID_BAIXA null or 0, does not
// count as received.
bool RecebidaComCashback(const ValorCampo &valor)
{
    return valor(QStringLiteral("ID_BAIXA")).toInt() > 0 &&
           texto(valor, "HISTORICO").contains(QLatin1String("cashback"), Qt::CaseInsensitive);
}

CorCelula RegraCorCelula(const QString &modulo, const QString &campoColuna, const ValorCampo &valor,
                         const ContextoCor &ctx)
{
    // Starts with no colour of its own; -1 leaves the grid's. Within a branch the last matching
    // rule wins, then the STATUS step at the end may replace the font once more.
    CorCelula cor;
    const QDate hoje = ctx.hoje;
    if (modulo == QLatin1String("CTASRECEBER")) {
        const QDate venc = data(valor, "DT_VENCTO");
        if (numero(valor, "ID_RECAGRIT") > 0)
            cor.fonte = cores::roxo;
        if (venc.isValid()) {
            // With today 10 March and 5 grace days, due dates from 5 to 9 March are orange, 4
            // March and earlier red, 10 March blue, and later ones keep the colour they had. With
            // 0 grace days the orange range is empty and yesterday is already red.
            if (venc >= hoje.addDays(-ctx.carencia) && venc <= hoje.addDays(-1))
                cor.fonte = cores::laranja;
            if (venc < hoje.addDays(-ctx.carencia))
                cor.fonte = cores::vermelho;
            if (venc == hoje)
                cor.fonte = cores::azul;
        }
        // Comes after the due-date colours so that a received amount hides the overdue red;
        // TIP_RECBTO "C" or "B" below in turn replaces the green.
        if (numero(valor, "VLR_RECEBIDO") > 0 || numero(valor, "VLR_DEBITO") > 0 ||
            RecebidaComCashback(valor))
            cor.fonte = cores::verde;
        const QString tip = texto(valor, "TIP_RECBTO");
        if (tip == QLatin1String("C"))
            cor.fonte = cores::vermelhoClaro;
        else if (tip == QLatin1String("B"))
            cor.fonte = cores::cinza;
        marcado(valor, cor);
    } else if (modulo == QLatin1String("CTASPAGAR")) {
        const QString tipo = texto(valor, "TIP_CTAPAG");
        if (tipo == QLatin1String("A") || tipo == QLatin1String("F"))
            cor.fonte = cores::laranja;
        const QDate venc = data(valor, "DT_VENCTO");
        // There are no grace days for payables: yesterday is already red. This also replaces the
        // orange of types "A" and "F", which therefore shows only until the due date or when there
        // is no date.
        if (venc.isValid() && venc <= hoje)
            cor.fonte = venc == hoje ? cores::azul : cores::vermelho;
        if (numero(valor, "VLR_PAGTO") > 0)
            cor.fonte = cores::verde;
        const QString tip = texto(valor, "TIP_PAGTO");
        if (tip == QLatin1String("C"))
            cor.fonte = cores::vermelhoClaro;
        else if (tip == QLatin1String("B"))
            cor.fonte = cores::cinza;
        marcado(valor, cor);
    } else if (modulo == QLatin1String("ESTOQUE")) {
        // A minimum of 0 or null switches the warning off. With minimum 2, a quantity of 2.5
        // rounds to 2 and is coloured, while 2.6 rounds to 3 and is not; the minimum itself is not
        // rounded.
        const double minima = numero(valor, "QTD_MINIMA");
        // rounded half to even, as the stock quantities always were
        if (minima > 0 && std::nearbyint(numero(valor, "QTD_ATUAL")) <= minima)
            cor.fonte = cores::carmesim;
    } else if (modulo == QLatin1String("MOVBANCOS") || modulo == QLatin1String("DESCONTOS")) {
        if (texto(valor, "TIPO_LACTO") == QLatin1String("E"))
            cor.fonte = cores::vermelho;
    } else if (modulo == QLatin1String("CHEQUESPRE")) {
        const int st = valor(QStringLiteral("ID_STATUS")).toInt();
        if (st == 1)
            cor.fonte = cores::preto;
        // Placed between the status tests on purpose: a cheque good for today turns blue over
        // status 1's black, but statuses 2 to 6 below replace the blue.
        if (data(valor, "BOM_PARA") == hoje)
            cor.fonte = cores::azul;
        if (st == 2 || st == 3 || st == 6)
            cor.fonte = cores::verde;
        else if (st == 4)
            cor.fonte = cores::vermelho;
        else if (st == 5)
            cor.fonte = cores::laranja;
        marcado(valor, cor);
    } else if (modulo == QLatin1String("CLIENTES")) {
        // Unselected cells skip the lookup entirely, so drawing the list does not ask about every
        // customer.
        if (ctx.celulaSelecionada) {
            const int id = valor(QStringLiteral("ID_CLIENTE")).toInt();
            // The function is tested before the call because invoking an empty std::function
            // throws; without one, the employee's own font colour is used.
            cor.fonte = ctx.clienteEmAberto && ctx.clienteEmAberto(id) ? cores::vermelho : ctx.fonteCor;
        }
    } else if (modulo == QLatin1String("CAIXA")) {
        cor.fonte = cores::verdeEscuro;
        // The crimson is limited to these two columns of a "C" row; its other cells stay dark
        // green.
        if ((campoColuna == QLatin1String("SALDO") || campoColuna == QLatin1String("TIPOSD")) &&
            texto(valor, "TIPOSD") == QLatin1String("C"))
            cor.fonte = cores::carmesim;
    }

    // Runs after the module rules, so an inactive record is grey even if it was overdue, paid or
    // marked. Invoices are handled apart because their letters mean different colours: "I" is grey
    // elsewhere but green there.
    const QVariant status = valor(QStringLiteral("STATUS"));
    if (modulo != QLatin1String("NFVENDA") && modulo != QLatin1String("NFCOMPRA")) {
        if (!status.isNull() && status.toString() == QLatin1String("I"))
            cor.fonte = cores::cinza;
        if (modulo == QLatin1String("ESTOQUE") && texto(valor, "STATUS_GRADE") == QLatin1String("I"))
            cor.fonte = cores::cinza;
    } else {
        const QString s = status.toString();
        // at(0) needs a non-empty string, so a null or empty status must be stopped here; the font
        // then stays at -1 for these modules.
        if (!s.isEmpty()) {
            switch (s.at(0).unicode()) {
            case 'C':
                cor.fonte = cores::vermelhoClaro;
                break;
            case 'E':
                // An "E" invoice gets its colour only with this code; otherwise the grid's own
                // colour remains. The trim allows for padding around the stored text.
                if (texto(valor, "STATUS_NFE").trimmed() == QLatin1String("100"))
                    cor.fonte = cores::verdeNF;
                break;
            case 'I':
                cor.fonte = cores::verdeNF;
                break;
            case 'X':
                cor.fonte = cores::cinza;
                break;
            default:
                break;
            }
        }
    }
    return cor;
}

bool PodeOrdenarColuna(const QString &modulo, const QString &campo)
{
    if (modulo != QLatin1String("CAIXA"))
        return true;
    // Exact comparison: a name in lower case or followed by " DESC" is refused in CAIXA.
    return campo == QLatin1String("DT_REAL") || campo == QLatin1String("DT_MOVTO");
}

OrdemColuna OrdenaPorColuna(const QString &modulo, const QString &ordemAtual, const QString &campo)
{
    OrdemColuna o;
    QString chave = campo.trimmed();
    // The suffix is taken off before anything else, so the substitutions and the comparison with
    // the current order see the bare field name. An explicit " DESC" also bypasses the
    // second-click test.
    if (chave.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        o.descendente = true;
        chave = chave.remove(QStringLiteral(" DESC"), Qt::CaseInsensitive).trimmed();
    }
    chave = chave.toUpper();
    // Substitution must precede the comparison with the current order, which holds the code
    // column: clicking NOME_CLI while "CODIGO_CLI" is in force has to be seen as a second click.
    // No replacement is itself a name to replace, so the loop changes the key at most once.
    static const QList<std::pair<const char *, const char *>> troca{
        {"NOME_GRU", "CODIGO_GRU"},     {"NOME_PRE", "CODIGO_FOR"},      {"NOME_FOR", "CODIGO_FOR"},
        {"NUMCONTA_PLA", "CODIGO_PLA"}, {"NOMECONTA_PLA", "CODIGO_PLA"}, {"NOME_CLI", "CODIGO_CLI"}};
    for (const auto &[de, para] : troca)
        if (chave == QLatin1String(de))
            chave = QLatin1String(para);
    // The notice is only returned; the order is still worked out on DT_MOVTO, so in MOVDIARIO the
    // time column joins it below.
    if (chave == QLatin1String("SALDO")) {
        o.aviso = QStringLiteral(
            "Não é possível ordenar pela coluna SALDO.\nO sistem ordenará pela data de emissão.");
        chave = QStringLiteral("DT_MOVTO");
    }
    // a second click on the column ordered ascending orders it descending (never in CAIXA)
    const QString primeiro = ordemAtual.section(QLatin1Char(','), 0, 0).trimmed().toUpper();
    // Only the first item of the current order counts. From "DT_SAIDA,HR_SAIDA" a click on
    // DT_SAIDA gives descending; the next click finds "DT_SAIDA DESC", which differs from the key,
    // and returns to ascending.
    if (!o.descendente && modulo != QLatin1String("CAIXA") && primeiro == chave)
        o.descendente = true;
    const QString sufixo = o.descendente ? QStringLiteral(" DESC") : QString();
    o.campo = chave;
    o.ordem = chave + sufixo;
    // In SQL a DESC applies to one item only, so the time column needs its own suffix: "DT_MOVTO
    // DESC,HR_MOVTO DESC". Without it, rows of the same day would stay in ascending time order.
    if (modulo == QLatin1String("MOVDIARIO") && chave == QLatin1String("DT_MOVTO"))
        o.ordem += QStringLiteral(",HR_MOVTO") + sufixo;
    else if (modulo == QLatin1String("NFCOMPRA") && chave == QLatin1String("DT_ENTRADA"))
        o.ordem += QStringLiteral(",HR_ENTRADA") + sufixo;
    else if (modulo == QLatin1String("NFVENDA") && chave == QLatin1String("DT_SAIDA"))
        o.ordem += QStringLiteral(",HR_SAIDA") + sufixo;
    return o;
}

QString MarcadorRemovido(const QString &titulo)
{
    // The form with a space is tried first; the bare marker test would also match it and leave a
    // leading space in the title.
    if (titulo.startsWith(QStringLiteral("» ")) || titulo.startsWith(QStringLiteral("« ")))
        return titulo.mid(2);
    if (titulo.startsWith(QStringLiteral("»")) || titulo.startsWith(QStringLiteral("«")))
        return titulo.mid(1);
    return titulo;
}

QString TituloComMarcador(const QString &titulo, bool descendente)
{
    // The old marker is removed first, so repeated clicks swap it instead of piling up: "» Nome"
    // becomes "« Nome".
    return (descendente ? QStringLiteral("« ") : QStringLiteral("» ")) + MarcadorRemovido(titulo);
}

QList<GravacaoColuna>
ColunasAGravarNaSaida(const QList<ColunaJanela> &colunas,
                      const std::function<std::optional<int>(const QString &)> &larguraGravada)
{
    QList<GravacaoColuna> out;
    for (const ColunaJanela &c : colunas) {
        // Such a hidden column is written each time without asking for its stored width, and with
        // width 0. A hidden column with tag 2 goes on to the width comparison like a visible one.
        if (!c.visivel && c.tag != 2) {
            out << GravacaoColuna{c.campo, -1, 0};
            continue;
        }
        const std::optional<int> gravada = larguraGravada(c.campo);
        // A column without a stored row, or whose width is unchanged, is left out, so a move alone
        // is not written here; ColunasAGravarNaMudanca covers moves. Stored 80 and now 100 gives a
        // row with the current index and 100.
        if (!gravada || *gravada == c.largura)
            continue;
        out << GravacaoColuna{c.campo, c.posicao, c.largura};
    }
    return out;
}

QList<GravacaoColuna> ColunasAGravarNaMudanca(const QList<ColunaJanela> &colunas)
{
    QList<GravacaoColuna> out;
    // Nothing is compared with what is stored. A hidden column keeps its real width here, unlike
    // in ColunasAGravarNaSaida, which writes 0.
    for (const ColunaJanela &c : colunas)
        out << GravacaoColuna{c.campo, c.visivel ? c.posicao : -1, c.largura};
    return out;
}

QString EstiloFonteTexto(bool negrito, bool italico, bool sublinhado, bool riscado)
{
    // The names are joined without a separator in this fixed order: bold and underline give
    // "fsBoldfsUnderline", and no style gives an empty string.
    QString s;
    if (negrito)
        s += QStringLiteral("fsBold");
    if (italico)
        s += QStringLiteral("fsItalic");
    if (sublinhado)
        s += QStringLiteral("fsUnderline");
    if (riscado)
        s += QStringLiteral("fsStrikeOut");
    return s;
}

namespace {

// One update-or-insert of the employee's module row; `colunas` are names written in this file only.
bool gravaParametro(platform::db::Connection &conexao, int modulo, int idFuncionario,
                    const QList<std::pair<const char *, QVariant>> &colunas)
{
    // Column names cannot be bound as parameters, so they go into the SQL text while the values
    // become :V0, :V1 and so on. Both lists grow together, which keeps each name paired with its
    // placeholder.
    QStringList nomes, valores;
    for (int i = 0; i < colunas.size(); ++i) {
        nomes << QLatin1String(colunas[i].first);
        valores << QStringLiteral(":V%1").arg(i);
    }
    try {
        platform::db::Transaction t(conexao);
        // The matching clause makes the employee and module pair the key: an existing row has only
        // the listed columns changed, so saving the stripe colour leaves the font alone.
        platform::db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, "
                           "ID_MODULO, %1) values (:F, :M, %2) matching (ID_FUNCIONARIO, ID_MODULO)")
                .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            &t);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        q.param(QStringLiteral("M")).setInteger(modulo);
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant &v = colunas[i].second;
            auto &p = q.param(QStringLiteral("V%1").arg(i));
            // Anything that is not a QString is bound as an integer, so callers may pass only text
            // and whole numbers; a fractional value would lose its fraction.
            if (v.typeId() == QMetaType::QString)
                p.setString(v.toString());
            else
                p.setInteger(v.toLongLong());
        }
        q.execute();
        // Inside the try with the write, so true is returned only once the commit has gone
        // through.
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool GravaFonteModulo(platform::db::Connection &conexao, int modulo, int idFuncionario,
                      const FonteGrade &fonte)
{
    // The four font columns go in one statement, so they are stored together or not at all. The
    // name is cut to 20 characters, and a longer one therefore reads back shortened.
    return gravaParametro(conexao, modulo, idFuncionario,
                          {{"FONTE_NOME", fonte.nome.left(20)},
                           {"FONTE_TAMANHO", fonte.tamanho},
                           {"FONTE_ESTILO", fonte.estilo},
                           {"FONTE_COR", fonte.cor}});
}

bool GravaCorListra(platform::db::Connection &conexao, int modulo, int idFuncionario, int cor)
{
    return gravaParametro(conexao, modulo, idFuncionario, {{"COR_LISTRA", cor}});
}

bool GravaTipoPesquisa(platform::db::Connection &conexao, int modulo, int idFuncionario, int tipo)
{
    return gravaParametro(conexao, modulo, idFuncionario, {{"TIPO_PESQUISA", tipo}});
}

AparenciaModulo LeAparenciaModulo(platform::db::Connection &conexao, int modulo, int idFuncionario)
{
    AparenciaModulo a;
    const std::optional<shared::TParametrosGradeModulo> lidos =
        shared::LeParametrosGradeModulo(conexao, modulo, idFuncionario);
    if (!lidos)
        return a;
    // An empty name or a size that is missing, 0 or negative keeps the defaults, Arial and 8, so
    // an incomplete row still gives a usable font. Style is taken as stored, and absent colours
    // become 0.
    if (!lidos->fonteNome.isEmpty())
        a.fonte.nome = lidos->fonteNome;
    if (lidos->fonteTamanho.value_or(0) > 0)
        a.fonte.tamanho = *lidos->fonteTamanho;
    a.fonte.estilo = lidos->fonteEstilo;
    a.fonte.cor = lidos->fonteCor.value_or(0);
    a.corListra = lidos->corListra.value_or(0);
    a.detalhes = lidos->detalhes;
    return a;
}

int FiltroInicialAGravar(bool marcado, int iFiltroTmp)
{
    if (!marcado)
        return -1;
    // -1 means "no fixed filter" on the way in but "nothing saved" in the result, hence 99 for the
    // former: checked with 3 gives 3, checked with -1 gives 99, and unchecked gives -1 whatever
    // the filter.
    return iFiltroTmp == -1 ? 99 : iFiltroTmp;
}

bool PodeVerEventosAuditoria(platform::db::Connection &conexao, int idFuncionario)
{
    // Answered before the query, since 0 stands for no employee and would have to match a row to
    // be allowed.
    if (idFuncionario == 0)
        return true;
    // The role table is joined twice because each role is a separate row; a single join could not
    // require both 4 and 5. Exceptions are not caught here and reach the caller.
    platform::db::Query q(
        conexao,
        QStringLiteral("select first 1 1 from TB_FUNCIONARIO F "
                       "join TB_FUNC_PAPEL A on A.ID_FUNCIONARIO = F.ID_FUNCIONARIO and A.ID_PAPEL = 4 "
                       "join TB_FUNC_PAPEL S on S.ID_FUNCIONARIO = F.ID_FUNCIONARIO and S.ID_PAPEL = 5 "
                       "where F.STATUS = 'A' and F.ID_FUNCIONARIO = :F"));
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.open();
    return !q.eof();
}

int PosicaoImagemAjuda(int larguraJanela, int esquerdaConciliacao)
{
    // With the button at 600 the limit is 775: a window 775 wide puts the image at 696, and one
    // 774 wide hides it.
    return larguraJanela < esquerdaConciliacao + 175 ? -1 : larguraJanela - 79;
}

bool ExclusaoSomenteInativacao(platform::db::Connection &conexao, const QString &modulo)
{
    // Other modules are answered without touching the database.
    if (modulo != QLatin1String("CLIENTES") && modulo != QLatin1String("ESTOQUE") &&
        modulo != QLatin1String("FORNECEDORES"))
        return false;
    platform::db::Query q(conexao, QStringLiteral("select UTILIZA_MULTI_EMPRESA from TB_MULTI_CONFIG"));
    // One row with the flag set is enough, whatever the others hold; an empty configuration table
    // gives false.
    for (q.open(); !q.eof(); q.next())
        if (q.field(0).asString().trimmed() == QLatin1String("1"))
            return true;
    return false;
}

} // namespace tavil::backoffice
