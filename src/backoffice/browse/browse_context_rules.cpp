/*
 * Turns a browse row, the module name and the user's profile into decisions for the list: which
 * context menu items appear and are enabled, which rows a mark-all touches and which titles and
 * file names a print or export uses. These rules read the row through a ValorCampo callable, so
 * they need neither the grid nor the database. The functions that take a Connection open their own
 * transaction and act on TB_TEMP_MARCADO or TB_CONTA_RECEBER. Module names such as CTASRECEBER are
 * the shared key: the same literals select the menu, the key field, the marked total and the
 * title. No mutable state is kept between calls.
 */
#include "backoffice/browse/browse_context_rules.h"

#include <QRegularExpression>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

namespace {

// Trimming lets padded column values compare equal to the short codes used below; a null field
// reads as an empty text.
QString texto(const ValorCampo &linha, const char *campo)
{
    return linha(QLatin1String(campo)).toString().trimmed();
}

// A number of the row: a null or a missing field counts as 0.
double numero(const ValorCampo &linha, const char *campo)
{
    return NumeroCampo(linha(QLatin1String(campo)));
}

// Statuses 2, 3, 5 and 6 rule out marking the cheque for deposit. A null status converts to 0, so
// such a cheque still counts as markable.
bool chequeSemDeposito(const ValorCampo &linha)
{
    const int status = linha(QStringLiteral("ID_STATUS")).toInt();
    return status == 2 || status == 3 || status == 5 || status == 6;
}

} // namespace

// Each name here is the key used by RegrasMenuContexto, so a new item must be added to this table
// and use the identical spelling there. The list is built once and the returned reference stays
// valid.
const QList<ItemContexto> &ItensMenuContexto()
{
    static const QList<ItemContexto> itens{
        {"MenuItemReceberEstaConta", "Receber esta conta"},
        {"MenuItemPagarEstaConta", "Pagar esta conta"},
        {"MenuItemMarcarCheque", "Marcar/Desmarcar para Depositar este Cheque"},
        {"MenuItemMarcarParaDepositarTodos", "Marcar/Desmarcar para Depositar TODOS"},
        {"MenuItemMarcarReceber", "Marcar/Desmarcar para Receber esta Conta/Gerar boleto/Baixa"},
        {"MenuItemMarcarParaReceberTodas", "Marcar/Desmarcar para Receber TODAS/Gerar boleto"},
        {"MenuItemMarcarPagar", "Marcar/Desmarcar para Pagar esta Conta/Baixa"},
        {"MenuItemMarcarParaPagarTodas", "Marcar/Desmarcar para Pagar TODAS"},
        {"MenuItemConverter", "Converter este agendamento em Conta"},
        {"MenuItemDesMarcarTodas", "Desmarcar Todas as Contas"},
        {"mniBaixaresteCheque", "Baixar este Cheque"},
        {"mniConverterContaFixa", "Converter Conta Fixa em Conta a Pagar"},
        {"mniClonarNota", "Clonar"},
        {"LimparTX_IDReceber", "Limpar dados da consulta do QRCode "},
        {"mniDevolucaoNota", "Devolução Total"},
        {"DevoluoPartial1", "Devolução Parcial"},
        {"CancelarInutilizarNFe1", "Cancelar/Inutilizar NFe"},
        {"VisualizarDANFE2", "Visualizar DANFE"},
        {"DepsitoLocalizado1", "Depósito Identificado"},
    };
    return itens;
}

// Walks the table instead of the map, so the names come out in menu order. An item set in the map
// but absent from the table would not be listed.
QStringList MenuContexto::visiveis() const
{
    QStringList nomes;
    for (const ItemContexto &i : ItensMenuContexto())
        if (visivel(QLatin1String(i.nome)))
            nomes << QLatin1String(i.nome);
    return nomes;
}

// Open means nothing received, no VLR_DEBITO and no cashback settlement. Null amounts count as 0,
// so an untouched title is open, while one with VLR_RECEBIDO of 10.00 is already closed, even if
// only partly paid.
bool TituloReceberEmAberto(const ValorCampo &linha)
{
    return numero(linha, "VLR_RECEBIDO") == 0 && numero(linha, "VLR_DEBITO") == 0 &&
           !RecebidaComCashback(linha);
}

// Types A and F are refused whatever their amounts; other types can be marked only while VLR_PAGTO
// is zero or null.
bool TituloPagarMarcavel(const ValorCampo &linha)
{
    const QString tipo = texto(linha, "TIP_CTAPAG");
    return tipo != QLatin1String("A") && tipo != QLatin1String("F") && numero(linha, "VLR_PAGTO") == 0;
}

// Builds the whole menu state from its arguments alone, so it must be called again when the row
// changes. The row callable must be usable even when linhaAtual is false, because the CTASPAGAR
// branch reads TIP_CTAPAG before looking at that flag.
MenuContexto RegrasMenuContexto(const EntradaMenuContexto &e, const ValorCampo &linha)
{
    MenuContexto m;
    // Gives every table item an entry first; the branches below overwrite only those that matter
    // to the module.
    for (const ItemContexto &i : ItensMenuContexto())
        m.itens.insert(QLatin1String(i.nome), EstadoItem{});
    m.legendaDesmarcarTodas = QStringLiteral("Desmarcar Todas as Contas (de Todos os Usuários)");
    // Replaces the whole entry, so the last call for a name wins.
    const auto mostra = [&m](const char *nome, bool habilitado = true) {
        m.itens[QLatin1String(nome)] = EstadoItem{true, habilitado};
    };
    const auto esconde = [&m](const char *nome, bool habilitado) {
        m.itens[QLatin1String(nome)] = EstadoItem{false, habilitado};
    };
    const bool completo = PerfilCompleto(e.perfil);
    const QString &modulo = e.modulo;

    if (modulo == QLatin1String("CTASRECEBER")) {
        if (completo) {
            // The row is tested only when there is a current one; without it the items are shown
            // but disabled.
            const bool aberto = e.linhaAtual && TituloReceberEmAberto(linha);
            mostra("MenuItemReceberEstaConta", aberto);
            mostra("MenuItemMarcarReceber", aberto);
            mostra("LimparTX_IDReceber", e.linhaAtual);
            mostra("MenuItemMarcarParaReceberTodas");
        }
    } else if (modulo == QLatin1String("CTASPAGAR")) {
        // The type is decided before the profile: for A and F the payment items are hidden even
        // from a full profile, and an A row offers the conversion even to a limited one.
        const QString tipo = texto(linha, "TIP_CTAPAG");
        if (tipo == QLatin1String("A") || tipo == QLatin1String("F")) {
            for (const char *nome :
                 {"MenuItemPagarEstaConta", "MenuItemMarcarPagar", "MenuItemMarcarParaPagarTodas"})
                esconde(nome, false);
            if (tipo == QLatin1String("A"))
                mostra("MenuItemConverter");
        } else if (completo) {
            const bool emAberto = e.linhaAtual && numero(linha, "VLR_PAGTO") == 0;
            mostra("MenuItemPagarEstaConta", emAberto);
            mostra("MenuItemMarcarPagar", emAberto);
            mostra("MenuItemMarcarParaPagarTodas");
        }
    } else if (modulo == QLatin1String("CHEQUESPRE")) {
        mostra("MenuItemMarcarParaDepositarTodos");
        // The item stays visible but disabled for a blocked cheque. With status 5 the mark is
        // greyed and the write-off item appears; with status 1 the mark is enabled and there is no
        // write-off.
        mostra("MenuItemMarcarCheque", e.linhaAtual && !chequeSemDeposito(linha));
        if (e.linhaAtual && linha(QStringLiteral("ID_STATUS")).toInt() == 5)
            mostra("mniBaixaresteCheque");
        m.legendaDesmarcarTodas = QStringLiteral("Desmarcar Todos os Cheques (de Todos os Usuários)");
    }

    // clearing every user's marks is the supervisor's (no employee logged in)
    if (e.idFuncionario == 0 &&
        (modulo == QLatin1String("CTASRECEBER") || modulo == QLatin1String("CTASPAGAR") ||
         modulo == QLatin1String("CHEQUESPRE")))
        mostra("MenuItemDesMarcarTodas");

    const bool venda = modulo == QLatin1String("NFVENDA");
    if ((venda || modulo == QLatin1String("NFCOMPRA")) && e.linhaAtual) {
        const QString cfop = texto(linha, "CFOP");
        // Both CFOP tests are optional callbacks; one left unset counts as "not a return" instead
        // of being called.
        const bool cfopDevolucao = (e.cfopDevolucaoRetorno && e.cfopDevolucaoRetorno(cfop)) ||
                                   (e.cfopEntradaRemessaRetorno && e.cfopEntradaRemessaRetorno(cfop));
        // A return is offered only on a note with STATUS E whose CFOP is not itself a return. A
        // sale must also have ENT_SAI other than 0, a condition not applied to purchases.
        bool devolve = !cfopDevolucao && texto(linha, "STATUS") == QLatin1String("E");
        if (venda)
            devolve = devolve && texto(linha, "ENT_SAI") != QLatin1String("0");
        if (devolve) {
            mostra("mniDevolucaoNota");
            mostra("DevoluoPartial1");
        }
        // Model 55 is the electronic invoice (NF-e), the one that has a DANFE to view. Cancelling
        // is shown even when the user may not delete, but greyed.
        if (venda && texto(linha, "NF_MODELO") == QLatin1String("55")) {
            mostra("CancelarInutilizarNFe1", e.excluirHabilitado);
            mostra("VisualizarDANFE2");
        }
    }
    // Kept outside the current-row check above, so an empty sales list still shows the item,
    // disabled.
    if (venda)
        mostra("mniClonarNota", e.linhaAtual);
    // the daily movement identifies an unidentified deposit against the invoices it paid
    if (modulo == QLatin1String("MOVDIARIO"))
        mostra("DepsitoLocalizado1", e.linhaAtual);
    return m;
}

// An open title toggles. A settled one can only lose its mark: with VLR_PAGTO of 50.00 and MARCADO
// S the answer is Remover, and without the mark it is Nada. Cheques have no Remover case.
AcaoMarcarTodas AcaoMarcarTodasLinha(const QString &modulo, const ValorCampo &linha)
{
    const bool marcado = texto(linha, "MARCADO") == QLatin1String("S");
    if (modulo == QLatin1String("CTASRECEBER")) {
        if (TituloReceberEmAberto(linha))
            return AcaoMarcarTodas::Alternar;
        return marcado ? AcaoMarcarTodas::Remover : AcaoMarcarTodas::Nada;
    }
    if (modulo == QLatin1String("CTASPAGAR")) {
        if (numero(linha, "VLR_PAGTO") == 0)
            return AcaoMarcarTodas::Alternar;
        return marcado ? AcaoMarcarTodas::Remover : AcaoMarcarTodas::Nada;
    }
    if (modulo == QLatin1String("CHEQUESPRE"))
        return chequeSemDeposito(linha) ? AcaoMarcarTodas::Nada : AcaoMarcarTodas::Alternar;
    return AcaoMarcarTodas::Nada;
}

// Names the key column whose value TB_TEMP_MARCADO holds in ID_REGISTRO; empty for modules without
// marks.
QString CampoMarcado(const QString &modulo)
{
    if (modulo == QLatin1String("CTASRECEBER"))
        return QStringLiteral("ID_CTAREC");
    if (modulo == QLatin1String("CTASPAGAR"))
        return QStringLiteral("ID_CTAPAG");
    if (modulo == QLatin1String("CHEQUESPRE"))
        return QStringLiteral("ID_CHEQUE");
    return {};
}

// Filters by module only, so the marks of all employees go. True means the delete was committed,
// even if it found no rows; a database error gives false.
bool Desmarca_Todas(platform::db::Connection &conexao, int modulo)
{
    try {
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readWrite());
        platform::db::Query q(conexao,
                              QStringLiteral("delete from TB_TEMP_MARCADO where ID_MODULO = :ID_MODULO"), &t);
        q.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        q.execute();
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// Sums one employee's marked titles. The exists test counts a title once even if it has duplicate
// marks, which a join would add twice. Modules other than the two account ones, cheques included,
// return an empty text before any query, and database errors are not caught here.
QString TextoTotalizaMarcados(platform::db::Connection &conexao, const QString &modulo, int idFuncionario)
{
    QString sql, legenda;
    if (modulo == QLatin1String("CTASPAGAR")) {
        // the employee's marks, as the list's MARCADO column shows them
        sql =
            QStringLiteral("select sum(P.VLR_CTAPAG) from TB_CONTA_PAGAR P where exists (select 1 from "
                           "TB_TEMP_MARCADO M where M.ID_REGISTRO = P.ID_CTAPAG and M.ID_MODULO = :ID_MODULO "
                           "and M.ID_FUNCIONARIO = :ID_FUNCIONARIO)");
        legenda = QStringLiteral("Total de contas a Pagar : ");
    } else if (modulo == QLatin1String("CTASRECEBER")) {
        sql = QStringLiteral("select sum(coalesce(R.VLR_CTAREC, 0)) from TB_CONTA_RECEBER R where exists "
                             "(select 1 from TB_TEMP_MARCADO M where M.ID_REGISTRO = R.ID_CTAREC and "
                             "M.ID_MODULO = :ID_MODULO and M.ID_FUNCIONARIO = :ID_FUNCIONARIO)");
        legenda = QStringLiteral("Total de contas a Receber : ");
    } else {
        return {};
    }
    // Declared before the query so that the query is destroyed first.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, sql, &t);
    q.param(QStringLiteral("ID_MODULO")).setInteger(shared::NumeroModulo(modulo));
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
    q.open();
    const platform::Currency total = q.eof() ? platform::Currency() : q.field(0).asCurrency();
    return legenda + platform::FormatFloat(QStringLiteral("0.00"), total);
}

// Clears the three Pix columns in one statement, so they cannot be left half cleared. True does
// not prove the title exists, since an update matching no row also commits.
bool LimpaDadosPixReceber(platform::db::Connection &conexao, int idCtarec)
{
    try {
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readWrite());
        platform::db::Query q(
            conexao,
            QStringLiteral("update TB_CONTA_RECEBER set TXID_QRCODE_PIX = null, QRCODE = null, "
                           "ID_BANK_ACCOUNT = null where ID_CTAREC = :ID_CTAREC"),
            &t);
        q.param(QStringLiteral("ID_CTAREC")).setInteger(idCtarec);
        q.execute();
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

QString TituloImpressaoModulo(const QString &modulo)
{
    static const QList<QPair<const char *, const char *>> titulos{
        {"CLIENTES", "Relatório de Clientes"},
        {"FORNECEDORES", "Cadastro de Fornecedores"},
        {"ESTOQUE", "Relatório de Estoque"},
        {"FUNCIONARIOS", "Relatório de Funcionários"},
        {"PEDIDOS_VENDA", "Relatório de Pedidos de Venda"},
        {"CTASRECEBER", "Relatório de Contas a Receber"},
        {"CTASPAGAR", "Relatório de Contas a Pagar"},
        {"NFVENDA", "Relatório de Notas Fiscais de Venda"},
        {"NFCOMPRA", "Relatório de Notas Fiscais de Compra"},
        {"BANCOS", "Relatório de Bancos"},
        {"MOVBANCOS", "Relatório de Movimento de Banco"},
        {"MOVDIARIO", "Relatório de Movimento Diário"},
        {"CAIXA", "Caixa"},
        {"DESCONTOS", "Descontos de Funcionários"},
        {"CHEQUESPRE", "Cheques Pré-Datados"},
    };
    // The titles carry accents, hence fromUtf8; reading them as Latin-1 would garble them. An
    // unlisted module gives an empty title.
    for (const auto &[m, t] : titulos)
        if (modulo == QLatin1String(m))
            return QString::fromUtf8(t);
    return {};
}

// Keeps the file inside the given folder by reducing the report name to a plain one: "../a/b"
// becomes "..ab", then "ab", and ends as "ab.csv". A name left blank falls back to "relatorio".
QString ArquivoExportacaoCSV(const QString &pasta, const QString &nomeRelatorio)
{
    QString nome = nomeRelatorio;
    // Separators go first because removing them can create a new pair of dots: "./." turns into
    // "..", which the loop then removes.
    nome.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    while (nome.contains(QLatin1String("..")))
        nome.remove(QLatin1String(".."));
    nome = nome.trimmed();
    if (nome.isEmpty())
        nome = QStringLiteral("relatorio");
    QString base = pasta;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + nome + QStringLiteral(".csv");
}

// Yields one entry per current column, in the current order; saved columns that no longer exist
// are dropped. A saved "cfop " with valor 3 and tamanho 80 matches the current "CFOP" and gives 3,
// 80 and true.
QVector<RestauracaoColuna> ColunasARestaurar(const QVector<shared::TColunaGrid> &salvas,
                                             const QVector<shared::TColunaGrid> &atuais)
{
    QVector<RestauracaoColuna> saida;
    for (const shared::TColunaGrid &atual : atuais) {
        const QString campo = atual.campo.trimmed();
        // Names match trimmed and without regard to case; if a field was saved twice, the first
        // entry wins.
        const auto salva = std::find_if(salvas.cbegin(), salvas.cend(), [&](const shared::TColunaGrid &s) {
            return s.campo.trimmed().compare(campo, Qt::CaseInsensitive) == 0;
        });
        // A column unknown to the saved layout keeps its current width and gets -1 and false. A
        // saved one with a negative valor also gets false, but with its saved width.
        if (salva == salvas.cend())
            saida.append({atual.campo, -1, atual.tamanho, false});
        else
            saida.append({atual.campo, salva->valor, salva->tamanho, salva->valor >= 0});
    }
    return saida;
}

} // namespace tavil::backoffice
