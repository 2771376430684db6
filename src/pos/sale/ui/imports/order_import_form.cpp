/*
 * One window class serves two document kinds, orders/quotes and service orders, with m_tipo
 * choosing texts, layout, queries and which controls show. Pesquisa turns the fields into a
 * filter, loads the result into m_pedidos and resets m_marcas; both lists and the rows of dbgDavs
 * share one index, which the instalment grid, the marks and the import all rely on. Keys reach the
 * searches through eventFilter and keyPressEvent. btnOkClick asks for confirmation, closes the
 * window and calls `importa` with the ids. The filter and the multiple selection box are kept in
 * the station's ini file.
 */
#include "pos/sale/ui/imports/order_import_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/imports/order_choice.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

QString Valor(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

TFormImportaDav::TFormImportaDav(platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje,
                                 QWidget *parent)
    : TFormImportaDav(Tipo::Dav, conexao, std::move(jaImportados), hoje, parent)
{
}

// The delegated constructor has already built the whole window for Tipo::Os; dbgDavOs is a second
// name for the same grid, not another widget.
TFormImportaDavOs::TFormImportaDavOs(platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje,
                                     QWidget *parent)
    : TFormImportaDav(Tipo::Os, conexao, std::move(jaImportados), hoje, parent)
{
    dbgDavOs = dbgDavs;
}

// Builds the controls first, then connects them, and restores the station's settings at the very
// end. That order matters because a restored setting can run Pesquisa, which reads the fields and
// fills both grids.
TFormImportaDav::TFormImportaDav(Tipo tipo, platform::db::Connection &conexao, QList<int> jaImportados,
                                 QDate hoje, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_tipo(tipo), m_conexao(conexao),
      m_jaImportados(std::move(jaImportados)), m_hoje(hoje)
{
    const bool os = tipo == Tipo::Os;
    setObjectName(os ? QStringLiteral("FormImportaDavOs") : QStringLiteral("FormImportaDav"));
    setWindowTitle(os ? QStringLiteral("Ordens de Serviço") : QStringLiteral("Pedidos / Orçamentos"));
    setFixedSize(os ? 704 : 750, 450);
    auto rotulo = [this](const QString &texto, int x, int y) { return RotuloImportacao(this, texto, x, y); };
    const int campo = 170;
    const int esquerdaGrade = 196;
    rotulo(os ? QStringLiteral("Nº Ordem de serviço") : QStringLiteral("Nº pedido / orçamento:"), 12, 50);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(11);
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumero));
    edtNumero->setGeometry(12, 68, campo, 24);
    rotulo(QStringLiteral("Nome do cliente:"), 12, 98);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setGeometry(12, 116, campo, 24);
    rotulo(QStringLiteral("Data Inicial:"), 12, 146);
    // The range opens on the full month of `hoje`: 10/04 gives 01/04 to 30/04.
    dtpInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setGeometry(12, 164, campo, 24);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    rotulo(QStringLiteral("Data Final:"), 12, 194);
    dtpFinal = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setGeometry(12, 212, campo, 24);
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QLabel *filtrar = rotulo(QStringLiteral("Filtrar"), 12, 242);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), this);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbTodos->setGeometry(12, 260, campo, 20);
    rbTodos->setChecked(true);
    rbPedidos = new QRadioButton(QStringLiteral("Pedidos"), this);
    rbPedidos->setObjectName(QStringLiteral("rbPedidos"));
    rbPedidos->setGeometry(12, 280, campo, 20);
    rbOrcamentos = new QRadioButton(QStringLiteral("Orçamentos"), this);
    rbOrcamentos->setObjectName(QStringLiteral("rbOrcamentos"));
    rbOrcamentos->setGeometry(12, 300, campo, 20);
    cbSelecMultiplos = new QCheckBox(QStringLiteral("Selecionar múltiplos"), this);
    cbSelecMultiplos->setObjectName(QStringLiteral("cbSelecMultiplos"));
    cbSelecMultiplos->setGeometry(12, 322, campo, 20);
    cbImpOBS = new QCheckBox(QStringLiteral("Importar observações"), this);
    cbImpOBS->setObjectName(QStringLiteral("cbImpOBS"));
    cbImpOBS->setGeometry(12, 341, campo, 20);
    for (QWidget *w : std::initializer_list<QWidget *>{filtrar, rbTodos, rbPedidos, rbOrcamentos, cbImpOBS})
        w->setVisible(!os);
    // Without the filter buttons the check box moves up from y 322 into the room they leave.
    if (os)
        cbSelecMultiplos->move(12, 250);
    auto *dicas = DicasImportacao(
        this,
        QStringLiteral(
            "- Enter para pesquisar\n- Deixar em branco para buscar todos\n- F2 para efetuar uma nova "
            "pesquisa\n- Enter "
            "para importar o documento selecionado"),
        12, 362);
    dicas->setObjectName(QStringLiteral("lblDicas"));
    // The hints from the top of their box, under the last control of the column.
    dicas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // This replaces the height of 58 set by DicasImportacao; for orders the box gets 450 - 362 =
    // 88 pixels.
    dicas->setGeometry(12, os ? 284 : 362, dicas->width(), os ? 120 : height() - 362);

    // 750 - 196 - 12 gives the grids 542 pixels for orders, and 704 - 196 - 12 gives 496 for
    // service orders.
    const int largura = width() - esquerdaGrade - 12;
    rotulo(os ? QStringLiteral("Ordens de serviço em aberto:")
              : QStringLiteral("Resultado - pedidos / orçamentos em aberto:"),
           esquerdaGrade, 50);
    // The titles, the widths below and the texts built in Pesquisa must keep the same column order
    // and count: six columns for service orders, seven for orders, which add the validity date.
    const QStringList titulos =
        os ? QStringList{QStringLiteral("º"),       QStringLiteral("Número"),   QStringLiteral("Data"),
                         QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Total R$")}
           : QStringList{QStringLiteral("º"),        QStringLiteral("Número"),  QStringLiteral("Data"),
                         QStringLiteral("Validade"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"),
                         QStringLiteral("Total R$")};
    dbgDavs = GradeImportacao(this, os ? QStringLiteral("dbgDavOs") : QStringLiteral("dbgDavs"), titulos);
    dbgDavs->setGeometry(esquerdaGrade, 68, largura, 230);
    dbgDavs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgDavs->horizontalHeader()->setMinimumSectionSize(20); // the mark column
    {
        // The mark column starts hidden, so the visible widths add up to 485 for service orders
        // and 519 for orders. Both fit the grid, which has its horizontal scroll bar turned off.
        const QList<int> larguras =
            os ? QList<int>{20, 55, 80, 190, 85, 75} : QList<int>{20, 55, 82, 82, 148, 80, 72};
        for (int c = 0; c < larguras.size(); ++c)
            dbgDavs->setColumnWidth(c, larguras[c]);
    }
    DBGridFatura = GradeImportacao(this, QStringLiteral("DBGridFatura"),
                                   {QString(), QStringLiteral("Duplicata"), QStringLiteral("Vencimento"),
                                    QStringLiteral("Valor"), QStringLiteral("Portador")});
    DBGridFatura->setGeometry(esquerdaGrade, 304, largura, 96);
    // The instalment grid only when the back office generates the documents' instalments.
    if (shared::LeParametro(conexao,
                            os ? QStringLiteral("DAVOS-GERARPARCELAS") : QStringLiteral("DAV-GERARPARCELAS"))
            .trimmed()
            .toUpper() != QLatin1String("S")) {
        // The hidden state doubles as the setting: mostraParcelas skips its query by it and
        // btnOkClick passes it to AvaliaDavsMarcados. The document grid then grows to 68 + 332 =
        // 400, the same bottom edge as 304 + 96 for the instalments.
        DBGridFatura->hide();
        dbgDavs->setGeometry(esquerdaGrade, 68, largura, 332);
    }
    {
        const int larguras[] = {150, 85, 80, 80, 125};
        for (int c = 0; c < 5; ++c)
            DBGridFatura->setColumnWidth(c, larguras[c]);
    }
    btnOk->setText(QStringLiteral("F3 - OK"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 10);
    btnOk->move(width() - 105 - 16, height() - 29 - 10);
    connect(btnOk, &QPushButton::clicked, this, &TFormImportaDav::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // This also fires when only the column changes, and each call reads the instalments again
    // while their grid is shown.
    connect(dbgDavs, &QTableWidget::currentCellChanged, this, [this] { mostraParcelas(); });
    // In multiple selection a double-click marks or unmarks the row, as Space and Enter do.
    connect(dbgDavs, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cbSelecMultiplos->isChecked())
            alternaMarca();
    });
    // toggled comes from setChecked as well as from clicks, but only on a real change. As the box
    // starts unticked, the -21 and +21 below alternate and column 4 returns to its width, such as
    // 148 to 127 and back to 148 for orders.
    connect(cbSelecMultiplos, &QCheckBox::toggled, this, [this](bool ligado) {
        dbgDavs->setColumnHidden(0, !ligado);
        if (ligado)
            dbgDavs->setColumnWidth(0, 20);
        // The mark column takes its room from column 4: the orders' customer, the service orders' seller.
        dbgDavs->setColumnWidth(4, dbgDavs->columnWidth(4) + (ligado ? -21 : 21));
        // Marking works on a list of documents, so the number is emptied and locked, and the
        // search runs on the remaining fields.
        edtNumero->setEnabled(!ligado);
        if (ligado) {
            edtNumero->clear();
            Pesquisa();
        } else {
            // Back to one document at a time: the result and its instalments close.
            m_pedidos.clear();
            // The lists are emptied before the rows, so a currentCellChanged raised by removing
            // rows finds no document to read instalments for.
            m_marcas.clear();
            dbgDavs->setRowCount(0);
            DBGridFatura->setRowCount(0);
        }
    });
    for (QWidget *w : {static_cast<QWidget *>(edtNumero), static_cast<QWidget *>(edtNome),
                       static_cast<QWidget *>(dtpInicial), static_cast<QWidget *>(dtpFinal),
                       static_cast<QWidget *>(dbgDavs)})
        w->installEventFilter(this);
    // The column matches the unticked box here; a restored tick further down shows it again
    // through toggled.
    dbgDavs->setColumnHidden(0, true);
    edtNumero->setFocus();
    if (!os) {
        // A click on the filter searches; the filter the station left is restored, and one other than
        // "Todos" searches at once.
        for (QRadioButton *rb : {rbTodos, rbPedidos, rbOrcamentos})
            connect(rb, &QRadioButton::clicked, this, [this] { Pesquisa(); });
        const int filtro =
            shared::LeParametroIni(ArquivoIniEstacao(), QStringLiteral("CFE"), QStringLiteral("FiltroDAVs"),
                                   platform::ftString, QStringLiteral("0"))
                .toString()
                .trimmed()
                .toInt();
        // setChecked does not emit clicked, so the search has to be called by hand.
        if (filtro == 1 || filtro == 2) {
            (filtro == 1 ? rbPedidos : rbOrcamentos)->setChecked(true);
            Pesquisa();
        }
    }
    // Multiple selection as the station left it; restored ticked it runs its search.
    if (shared::LeParametroIni(ArquivoIniEstacao(), objectName(), QStringLiteral("cbSelecMultiplos"),
                               platform::ftBoolean, false)
            .toBool())
        cbSelecMultiplos->setChecked(true);
}

// accept() and reject() both end here, so the box is saved however the dialog is finished.
// objectName() is the ini section, which gives each of the two windows its own setting.
void TFormImportaDav::done(int resultado)
{
    try {
        shared::GravaParametroIni(ArquivoIniEstacao(), objectName(), QStringLiteral("cbSelecMultiplos"),
                                  platform::ftBoolean, cbSelecMultiplos->isChecked());
    } catch (const shared::IniWriteError &) {
        // The failure was shown; the window closes all the same.
    }
    shared::TFormPadraoCFe::done(resultado);
}

// Loads all pages, then rebuilds marks and rows from scratch, so marks made before a new search
// are lost. The return value only tells whether something was found; the message for an empty
// result is left to the caller. A document valid until today keeps the normal colour, since only
// dates before m_hoje count as expired.
bool TFormImportaDav::Pesquisa()
{
    const bool os = m_tipo == Tipo::Os;
    // A number searches alone: the name goes.
    if (!os && !edtNumero->text().trimmed().isEmpty())
        edtNome->clear();
    // For service orders the name was not cleared above, so number and name can both be in the
    // filter.
    TFiltroPedidos f;
    f.numero = edtNumero->text();
    f.nome = edtNome->text();
    f.inicial = dtpInicial->date();
    f.final = dtpFinal->date();
    f.filtro = rbPedidos->isChecked()      ? FiltroDav::Pedidos
               : rbOrcamentos->isChecked() ? FiltroDav::Orcamentos
                                           : FiltroDav::Todos;
    f.multiplos = cbSelecMultiplos->isChecked();
    // The list is the one given at construction; an import does not add to it here.
    f.jaImportados = m_jaImportados;
    f.hoje = m_hoje;
    // Saved on each search of orders, whatever it finds; service orders have no filter to
    // remember.
    if (!os) {
        try {
            shared::GravaParametroIni(ArquivoIniEstacao(), QStringLiteral("CFE"),
                                      QStringLiteral("FiltroDAVs"), platform::ftString,
                                      QString::number(int(f.filtro)));
        } catch (const shared::IniWriteError &) {
            // The failure was shown; the search runs all the same.
        }
    }
    {
        const shared::TAguardeEnquanto aguarde(os ? QStringLiteral("Pesquisando ordens de serviço")
                                                  : QStringLiteral("Pesquisando pedidos/orçamentos"));
        // Every page of the result.
        m_pedidos.clear();
        // A page shorter than tamanhoPagina ends the loop. With pages of 50, 120 documents take
        // three queries (50, 50, 20), and exactly 100 also take three, the last one empty. Both
        // searches must therefore return full pages until the end.
        for (f.pagina = 0;; ++f.pagina) {
            const auto pagina = os ? PesquisaOrdensServico(m_conexao, f) : PesquisaPedidos(m_conexao, f);
            m_pedidos.insert(m_pedidos.end(), pagina.begin(), pagina.end());
            if (int(pagina.size()) < f.tamanhoPagina)
                break;
        }
    }
    // One flag for each document, at the same index; alternaMarca and btnOkClick count on the
    // equal sizes.
    m_marcas.assign(m_pedidos.size(), false);
    dbgDavs->setRowCount(int(m_pedidos.size()));
    for (int i = 0; i < int(m_pedidos.size()); ++i) {
        const TPedidoEncontrado &p = m_pedidos[std::size_t(i)];
        // The empty first text creates the cell of the mark column, which MarcaImportacao needs:
        // it does nothing on a null item.
        QStringList textos{QString(), QString::number(p.idPedido),
                           p.dtPedido.toString(QStringLiteral("dd/MM/yyyy"))};
        if (!os)
            textos << p.dtValida.toString(QStringLiteral("dd/MM/yyyy"));
        textos << p.cliente << p.vendedor << Valor(p.vlrTotal);
        for (int c = 0; c < textos.size(); ++c)
            CelulaImportacao(dbgDavs, i, c, textos[c]);
        MarcaImportacao(dbgDavs->item(i, 0), false);
        dbgDavs->item(i, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgDavs->item(i, 2)->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // The total is the last column, 5 for service orders and 6 for orders, hence the position
        // taken from the list.
        dbgDavs->item(i, int(textos.size()) - 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Expired, or without a validity date: in red.
        if (!os && (!p.dtValida.isValid() || p.dtValida < m_hoje))
            for (int c = 0; c < dbgDavs->columnCount(); ++c)
                dbgDavs->item(i, c)->setForeground(Qt::red);
    }
    // Column 1, because the mark column 0 is hidden outside multiple selection.
    if (!m_pedidos.empty())
        dbgDavs->setCurrentCell(0, 1);
    // Called directly because the signal is not sent when the same cell stays current, although
    // the document in that row may have changed, nor for a result that was and stays empty.
    mostraParcelas();
    return !m_pedidos.empty();
}

// Shows the instalments of the current document, read from the database on each call.
void TFormImportaDav::mostraParcelas()
{
    const int linha = dbgDavs->currentRow();
    // Emptied before the checks, so the instalments of the previous document do not stay on screen
    // when there is no current one. isHidden() reports the explicit hide() and so also works while
    // the window itself is not shown yet.
    DBGridFatura->setRowCount(0);
    if (DBGridFatura->isHidden() || linha < 0 || linha >= int(m_pedidos.size()))
        return;
    const TPedidoEncontrado &p = m_pedidos[std::size_t(linha)];
    // The first header carries the document's own `parcelamento` text; the grid takes ownership of
    // the new item and deletes the one it replaces.
    DBGridFatura->setHorizontalHeaderItem(0, new QTableWidgetItem(p.parcelamento));
    const auto parcelas = m_tipo == Tipo::Os ? ParcelasOrdemServico(m_conexao, p.idPedido)
                                             : ParcelasPedido(m_conexao, p.idPedido, p.parcelamento);
    DBGridFatura->setRowCount(int(parcelas.size()));
    for (int i = 0; i < int(parcelas.size()); ++i) {
        const TParcelaPedido &x = parcelas[std::size_t(i)];
        CelulaImportacao(DBGridFatura, i, 0, x.parcelamentoMultiplas);
        CelulaImportacao(DBGridFatura, i, 1, x.documento);
        CelulaImportacao(DBGridFatura, i, 2, x.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                         Qt::AlignHCenter);
        CelulaImportacao(DBGridFatura, i, 3, platform::FormatFloat(QStringLiteral(",#0.00"), x.valor),
                         Qt::AlignRight);
        CelulaImportacao(DBGridFatura, i, 4, x.portador);
    }
}

// m_marcas holds the mark and the box only shows it: btnOkClick reads the list, so both must
// change together.
void TFormImportaDav::alternaMarca()
{
    const int linha = dbgDavs->currentRow();
    // currentRow() is -1 without a current cell, and after F2 or an empty search the list has no
    // entry to toggle.
    if (linha < 0 || linha >= int(m_marcas.size()))
        return;
    m_marcas[std::size_t(linha)] = !m_marcas[std::size_t(linha)];
    MarcaImportacao(dbgDavs->item(linha, 0), m_marcas[std::size_t(linha)]);
}

// Takes the current row in single selection and the marked rows in multiple selection. Each early
// return leaves the window open with its result; only a confirmed question closes it and calls the
// hook.
void TFormImportaDav::btnOkClick()
{
    if (m_pedidos.empty()) {
        shared::MostraMensagem(QStringLiteral("Nenhum documento selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    if (!cbSelecMultiplos->isChecked()) {
        // Without a current row, -1 becomes 0 and the first document is offered; the check above
        // ensures that there is one. The copy keeps the ids independent of the list after closing.
        const TPedidoEncontrado p = m_pedidos[std::size_t(qMax(0, dbgDavs->currentRow()))];
        const QString pergunta =
            m_tipo == Tipo::Os ? PerguntaImportaOs(p.idPedido) : PerguntaImportaDav(p.idPedido, p.idModulo);
        if (shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        // The last argument is true because a single document has a single seller; in multiple
        // selection it is worked out from the marked ones.
        accept();
        if (importa)
            importa({p.idPedido}, cbImpOBS->isChecked() && m_tipo == Tipo::Dav, true);
        return;
    }
    std::vector<TDavMarcado> marcados;
    // Documents are collected in grid order, not in the order they were marked, and the ids passed
    // to the hook follow it.
    for (std::size_t i = 0; i < m_pedidos.size(); ++i)
        if (m_marcas[i])
            marcados.push_back({m_pedidos[i].idPedido, m_pedidos[i].idVendedor});
    // isVisibleTo(this) is false for service orders, whose box is hidden, and does not depend on
    // the window being on screen. With nothing marked the list goes in empty, and the result
    // decides what is shown.
    const auto a = AvaliaDavsMarcados(marcados, cbImpOBS->isChecked() && cbImpOBS->isVisibleTo(this),
                                      !DBGridFatura->isHidden(), m_tipo == Tipo::Os);
    // Any decision other than a question only shows its message, so the marks can be changed and
    // confirmed again.
    if (a.decisao != DecisaoDavsMarcados::Pergunta) {
        shared::MostraMensagem(a.mensagem, platform::MessageKind::Information);
        return;
    }
    if (shared::CaixaMensagem(a.mensagem, QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    QList<int> ids;
    for (const TDavMarcado &m : marcados)
        ids << m.idPedido;
    accept();
    // Observations are passed on only when exactly one order is marked. The last argument turns
    // false when the marked documents have different sellers.
    if (importa)
        importa(ids, cbImpOBS->isChecked() && m_tipo == Tipo::Dav && a.marcados == 1,
                !a.vendedoresDiferentes);
}

// Watches the two text fields, the two dates and the document grid. Returning true ends the key
// here; the rest goes on to the base class or to the control itself.
bool TFormImportaDav::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dtpInicial && evento->type() == QEvent::FocusOut) {
        // Leaving the start date for another control searches (the number goes); a window or popup
        // taking the focus does not.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Qt has already switched the focus widget when FocusOut arrives, so this is the control
        // receiving the focus, or null when there is none. The test below accepts it only inside
        // this window and while the window is visible.
        QWidget *destino = QApplication::focusWidget();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible() &&
            destino && isAncestorOf(destino)) {
            edtNumero->clear();
            Pesquisa();
        }
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == dbgDavs) {
        // In multiple selection Enter marks the row and does not import, which leaves F3 and the
        // OK button to confirm.
        if (cbSelecMultiplos->isChecked() && (enter || tecla == Qt::Key_Space)) {
            alternaMarca();
            return true;
        }
        if (enter) {
            btnOkClick();
            return true;
        }
        // Other keys, such as the arrows, stay with the grid.
        return false;
    }
    if (!enter)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    // Enter in one of these fields means a search by that field, so a number left over from before
    // must not narrow it.
    if (objeto == edtNome || objeto == dtpInicial)
        edtNumero->clear();
    // For orders the final date searches by period alone, so the name goes too; service orders
    // keep it.
    if (objeto == dtpFinal) {
        edtNumero->clear();
        if (m_tipo == Tipo::Dav)
            edtNome->clear();
    }
    // From the number or the name the focus moves to the grid, where the next Enter imports or
    // marks the row. From a date it stays, ready for another period.
    if (Pesquisa()) {
        if (objeto == edtNumero || objeto == edtNome)
            dbgDavs->setFocus();
    } else {
        shared::MostraMensagem(m_tipo == Tipo::Os
                                   ? QStringLiteral("Nenhuma ordem de serviço encontrada na pesquisa.")
                                   : QStringLiteral("Nenhum pedido/orçamento encontrado na pesquisa."),
                               platform::MessageKind::Information);
        // The cast succeeds only for the number and name fields, so a date that found nothing
        // keeps its value.
        if (auto *campo = qobject_cast<QLineEdit *>(objeto)) {
            campo->clear();
            campo->setFocus();
        }
    }
    // Consumed, so that Enter does not go on to the field and from there to the dialog's default
    // button.
    return true;
}

// Receives the keys the focused control did not use: F3 confirms like the OK button, and F2 clears
// the result for a new search.
void TFormImportaDav::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    if (evento->key() == Qt::Key_F2) {
        // Only the number is emptied; name, dates and filter stay for the next search. In multiple
        // selection the number is disabled, so the focus goes to the start date.
        edtNumero->clear();
        (edtNumero->isEnabled() ? static_cast<QWidget *>(edtNumero) : dtpInicial)->setFocus();
        // Lists first, rows after, as when multiple selection is switched off: the signal from the
        // removed rows then meets an empty list.
        m_pedidos.clear();
        m_marcas.clear();
        dbgDavs->setRowCount(0);
        DBGridFatura->setRowCount(0);
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
