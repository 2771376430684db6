/*
 * Builds the consignment window and its filter dialog in code and connects them to the query and
 * update functions of consignment.h. The filter dialog turns its fields into a
 * TCondicaoConsignado, which the window uses to load consignados; table row i shows
 * consignados[i], and the details, the due-date change and the report all work from that vector.
 * Selecting a row refreshes the details, which also decides whether the due date may be changed.
 * The supervisor password, the filter dialog and the report preview are reached through callable
 * members set in the constructor. Settings are read when the window opens and written back by its
 * OK button.
 */
#include "backoffice/consignment/ui/consignment_window.h"

#include <array>

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Formats with two decimals and a decimal comma: 1234.5 gives "1234,50". QString::number ignores
// the locale and puts a point only before the decimals, so the replace touches nothing else and no
// thousands separator appears.
QString Valor(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// "number - date" of a document panel.
QString NumeroEData(int numero, int digitos, const QDate &data)
{
    // Order 123 of 5 March 2024 with 10 digits gives "0000000123 - 05/03/2024". A zero number with
    // an unset date leaves just the separator; AtualizaDetalhes hides optional panels by their
    // document id, not by this text.
    return NumeroConsignado(numero, digitos) + QStringLiteral(" - ") + DataConsignado(data);
}

// Starts at today's date, so callers that need another date must set it before showing the field.
QDateEdit *NovaData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(kFormatoData);
    return d;
}

QLabel *NovoRotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression without a cast.
template <class T> T *Nomeado(T *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// Replaces the label's whole style sheet, so the colour of the previously selected order does not
// linger; any other style set this way on the label would be lost too.
void Pinta(QLabel *rotulo, const QColor &cor)
{
    rotulo->setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
}

// Default for solicitaSupervisor. Callers treat true as permission to go on and false as a
// refusal.
bool SenhaSupervisor()
{
    return shared::SolicitaSenhaSupervisor(QString(), true, true);
}

const QString kComoFunciona = QStringLiteral(
    "<h3>Como funciona o pedido consignado</h3>"
    "<p>O pedido de venda consignado é importado para uma NFCe, que gera uma parcela a receber com o total "
    "dos itens. O cliente leva os produtos e depois:</p>"
    "<p><b>1. Devolve todos os itens:</b> a nota de devolução total cancela a parcela e o pedido é "
    "finalizado.</p>"
    "<p><b>2. Devolve parte dos itens e compra o restante:</b> a nota de devolução parcial cancela a "
    "parcela; "
    "um novo pedido com os itens não devolvidos é criado, importado para uma nova NFCe e recebe a sua "
    "parcela.</p>"
    "<p><b>3. Compra todos os itens e quer mudar o pagamento:</b> a devolução total marcada como "
    "\"Reparcelar\" cria um novo pedido com todos os itens, importado para uma nova NFCe com a forma de "
    "pagamento escolhida.</p>");

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Filter dialog

TFormFiltrosConsignado::TFormFiltrosConsignado(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    // A null conexao has already fallen back to shared::ConexaoPrincipal in the initialiser, which
    // dereferences it, so the main connection must exist when no connection is passed.
    setObjectName(QStringLiteral("FormFiltrosConsignado"));
    setWindowTitle(QStringLiteral("Selecione os filtros desejados"));
    auto *l = new QVBoxLayout(this);
    auto *situacao = new QGroupBox(QStringLiteral("Situação"), this);
    auto *ls = new QHBoxLayout(situacao);
    rbTodos = Nomeado(new QRadioButton(QStringLiteral("Todos"), situacao), "rbTodos");
    rbFinalizados = Nomeado(new QRadioButton(QStringLiteral("Finalizados"), situacao), "rbFinalizados");
    rbPendentes = Nomeado(new QRadioButton(QStringLiteral("Pendentes"), situacao), "rbPendentes");
    for (QRadioButton *r : {rbTodos, rbFinalizados, rbPendentes})
        ls->addWidget(r);
    rbTodos->setChecked(true);
    l->addWidget(situacao);

    auto *datas = new QHBoxLayout;
    chbxDataPedido = Nomeado(new QCheckBox(QStringLiteral("Data do Pedido"), this), "chbxDataPedido");
    dtpInicio = NovaData(this, "dtpInicio");
    dtpFim = NovaData(this, "dtpFim");
    datas->addWidget(chbxDataPedido);
    datas->addWidget(dtpInicio);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(dtpFim);
    datas->addStretch(1);
    l->addLayout(datas);
    chbxParcelasAtraso =
        Nomeado(new QCheckBox(QStringLiteral("Parcelas em atraso"), this), "chbxParcelasAtraso");
    l->addWidget(chbxParcelasAtraso);

    auto *campos = new QFormLayout;
    EditCliente = Nomeado(new QLineEdit(this), "EditCliente");
    EditCliente->setPlaceholderText(QStringLiteral("Código ou nome do cliente (Enter pesquisa)"));
    SpeedButtonProcuraCliente = Nomeado(new QToolButton(this), "SpeedButtonProcuraCliente");
    SpeedButtonProcuraCliente->setText(QStringLiteral("..."));
    SpeedButtonProcuraCliente->setToolTip(QStringLiteral("Formas de pesquisa"));
    SpeedButtonProcuraCliente->setPopupMode(QToolButton::InstantPopup);
    auto *formas = new QMenu(QStringLiteral("Formas de pesquisa"), SpeedButtonProcuraCliente);
    auto *grupo = new QActionGroup(formas);
    // Each search mode is a checkable action of one exclusive group, so choosing one unchecks the
    // others. Choosing a mode also searches at once with the text already typed.
    const auto forma = [&](const QString &texto, const char *nome) {
        QAction *a = formas->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setCheckable(true);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, &TFormFiltrosConsignado::pesquisaCliente);
        return a;
    };
    PesquisarCampoInteiro = forma(QStringLiteral("Campo inteiro"), "PesquisarCampoInteiro");
    PesquisarComecandoCom = forma(QStringLiteral("Começando com"), "PesquisarComecandoCom");
    PesquisarContendo = forma(QStringLiteral("Contendo"), "PesquisarContendo");
    // The default mode is set with setChecked, which does not emit triggered, so no search runs
    // while the dialog is being built.
    PesquisarComecandoCom->setChecked(true);
    SpeedButtonProcuraCliente->setMenu(formas);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EditCliente, 1);
    cliente->addWidget(SpeedButtonProcuraCliente);
    campos->addRow(QStringLiteral("Cliente"), cliente);
    DBGridCliente = Nomeado(new QListWidget(this), "DBGridCliente");
    DBGridCliente->setMaximumHeight(71);
    // The result list takes up space only after a search that leaves the user a choice.
    DBGridCliente->hide();
    campos->addRow(QString(), DBGridCliente);
    EditPedido = Nomeado(new QLineEdit(this), "EditPedido");
    // The upper limit fits in an int, so the toInt in btnOKClick cannot overflow. An empty box
    // converts to 0, the default of numeroPedido.
    EditPedido->setValidator(new QIntValidator(0, 999999999, EditPedido));
    campos->addRow(QStringLiteral("Nº Pedido"), EditPedido);
    l->addLayout(campos);
    btnOK = Nomeado(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    // Keeps the dialog from treating OK as its default button; Enter in the fields is handled by
    // keyPressEvent.
    btnOK->setAutoDefault(false);
    l->addWidget(btnOK, 0, Qt::AlignRight);

    // Called by hand because toggled does not fire for the initial state; without it the date
    // boxes would start enabled beside an unticked check box.
    chbxDataPedidoClick();
    connect(chbxDataPedido, &QCheckBox::toggled, this, &TFormFiltrosConsignado::chbxDataPedidoClick);
    connect(dtpInicio, &QDateEdit::dateChanged, this, &TFormFiltrosConsignado::dtpInicioChange);
    connect(btnOK, &QPushButton::clicked, this, &TFormFiltrosConsignado::btnOKClick);
    // Typing invalidates the customer chosen earlier. textEdited fires for user input only, so the
    // setText in escolheCliente does not erase the id it has just stored.
    connect(EditCliente, &QLineEdit::textEdited, this, [this] { idCliente = 0; });
    connect(DBGridCliente, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { escolheCliente(DBGridCliente->row(item)); });
}

void TFormFiltrosConsignado::chbxDataPedidoClick()
{
    dtpInicio->setEnabled(chbxDataPedido->isChecked());
    dtpFim->setEnabled(chbxDataPedido->isChecked());
}

// Each change of the start date overwrites the end date, so an end picked by hand lasts only until
// the start changes again.
void TFormFiltrosConsignado::dtpInicioChange()
{
    dtpFim->setDate(shared::DataFinalPeriodo(dtpInicio->date()));
}

// Searches with the typed text and the checked mode, then either takes the single match or offers
// the list. The chosen id is cleared first, so a search that finds nothing, or a list left without
// a choice, keeps no earlier customer in the filter.
void TFormFiltrosConsignado::pesquisaCliente()
{
    idCliente = 0;
    const QString texto = EditCliente->text();
    const items::TModoPesquisa modo = PesquisarCampoInteiro->isChecked() ? items::TModoPesquisa::CampoInteiro
                                      : PesquisarContendo->isChecked()   ? items::TModoPesquisa::Contendo
                                                                         : items::TModoPesquisa::ComecandoCom;
    TPesquisaClienteConsignado r;
    {
        // The guard restores the cursor when the block ends, also if the query throws. The block
        // closes before the results are handled, so the wait cursor covers only the query.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QScopeGuard volta([] { QGuiApplication::restoreOverrideCursor(); });
        r = PesquisaClientesConsignado(m_conexao, texto, modo);
    }
    // An empty textoEdit means the box keeps what was typed; texto still holds the original input
    // for the comparison at the end.
    if (!r.textoEdit.isEmpty())
        EditCliente->setText(r.textoEdit);
    // m_clientes and the list rows must keep the same order and length, because escolheCliente
    // uses the row number as the index into the vector.
    m_clientes = std::move(r.clientes);
    DBGridCliente->clear();
    // Both values go into one arg call, so a name that itself contains "%2" is not mistaken for a
    // placeholder. Customer 15 named Maria shows as "Maria - 15".
    for (const auto &[id, nome] : m_clientes)
        DBGridCliente->addItem(QStringLiteral("%1 - %2").arg(nome, QString::number(id)));
    // A single exact match needs no confirmation: row 0 is taken, which also hides the list and
    // moves the focus on.
    if (r.unico) {
        escolheCliente(0);
        return;
    }
    DBGridCliente->setVisible(!m_clientes.empty());
    if (!m_clientes.empty()) {
        DBGridCliente->setCurrentRow(0);
        DBGridCliente->setFocus();
    }
    // Selects the text so that the next typing replaces it, when nothing was found or the first
    // name does not contain what was typed. Typing "mar" and finding "Maria" leaves the text
    // alone; typing a phone number selects it.
    if (m_clientes.empty() || !m_clientes.front().second.contains(texto.trimmed(), Qt::CaseInsensitive))
        EditCliente->selectAll();
}

// Makes a row of the last search the chosen customer. The range check also covers -1, which
// currentRow returns when no row is current.
void TFormFiltrosConsignado::escolheCliente(int linha)
{
    if (linha < 0 || linha >= int(m_clientes.size()))
        return;
    idCliente = m_clientes[size_t(linha)].first;
    EditCliente->setText(m_clientes[size_t(linha)].second);
    DBGridCliente->hide();
    EditPedido->setFocus();
}

// Collects the fields into a TFiltroConsignado and keeps only the finished condition, which the
// caller reads after exec.
void TFormFiltrosConsignado::btnOKClick()
{
    TFiltroConsignado f;
    f.situacao = rbFinalizados->isChecked() ? TFiltroConsignado::Finalizados
                 : rbPendentes->isChecked() ? TFiltroConsignado::Pendentes
                                            : TFiltroConsignado::Todos;
    // The dates below are passed even when the box is unticked; this flag tells whether they
    // count.
    f.porDataPedido = chbxDataPedido->isChecked();
    f.inicio = dtpInicio->date();
    f.fim = dtpFim->date();
    f.parcelasEmAtraso = chbxParcelasAtraso->isChecked();
    // Stays 0 unless a customer was chosen from a search and the text has not been edited since;
    // the typed name is passed separately.
    f.idCliente = idCliente;
    f.nomeCliente = EditCliente->text().trimmed();
    f.numeroPedido = EditPedido->text().trimmed().toInt();
    // Must be set before accept, since executaFiltro copies condicao as soon as exec returns.
    condicao = MontaFiltroConsignado(f, QDate::currentDate());
    accept();
}

// Gives Enter a meaning by focus: it searches in the customer box, chooses in the result list, and
// elsewhere moves to the next field. Push buttons and all other keys go to QDialog.
void TFormFiltrosConsignado::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget *foco = focusWidget();
        if (foco == EditCliente) {
            pesquisaCliente();
            return;
        }
        if (foco == DBGridCliente) {
            escolheCliente(DBGridCliente->currentRow());
            return;
        }
        if (foco && !qobject_cast<QPushButton *>(foco)) {
            focusNextChild();
            return;
        }
    }
    // Escape in the result list closes only the list. Passed on to QDialog it would reject the
    // whole dialog.
    if (e->key() == Qt::Key_Escape && focusWidget() == DBGridCliente) {
        DBGridCliente->hide();
        EditCliente->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// Window

TFormConsignado::TFormConsignado(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    // The widgets come first, then the connections, then the first load, because the load fills
    // the table, the labels and the bottom bar. As in the filter dialog, a null conexao means the
    // main connection.
    setObjectName(QStringLiteral("FormConsignado"));
    setWindowTitle(QStringLiteral("Controles de pedidos consignados"));
    // Closing the window does not destroy it; its lifetime stays with the parent or whoever
    // created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The click handlers call these three members instead of the dialogs themselves, so what they
    // open can be exchanged without changing the handlers.
    solicitaSupervisor = SenhaSupervisor;
    // Returns false on cancel and leaves c untouched. The dialog searches customers through the
    // same connection as the window.
    executaFiltro = [this](TCondicaoConsignado &c) {
        TFormFiltrosConsignado f(this, &m_conexao);
        if (f.exec() != QDialog::Accepted)
            return false;
        c = f.condicao;
        return true;
    };
    visualizaRelatorio = [this](platform::report::Report &r) {
        platform::report::showReportPreview(r, shared::TformRelPadraoFast::ExportacoesPrevisualizacao(),
                                            this);
    };
    auto *l = new QVBoxLayout(this);
    PageControl1 = Nomeado(new QTabWidget(this), "PageControl1");
    l->addWidget(PageControl1, 1);

    // list and details
    tsConsignados = Nomeado(new QWidget(PageControl1), "tsConsignados");
    auto *lc = new QVBoxLayout(tsConsignados);
    // The seven columns must stay in the order of the texts built in SelecionarConsignados, which
    // fills cells by position.
    DBGConsignado = Nomeado(new QTableWidget(0, 7, tsConsignados), "DBGConsignado");
    DBGConsignado->setHorizontalHeaderLabels(
        {QStringLiteral("Nº do Pedido Consignado"), QStringLiteral("Data do Pedido"),
         QStringLiteral("Cód. Cliente"), QStringLiteral("Nome do Cliente"), QStringLiteral("Nº NFCe"),
         QStringLiteral("Data da NFCe"), QStringLiteral("Situação")});
    DBGConsignado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGConsignado->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGConsignado->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGConsignado->verticalHeader()->hide();
    DBGConsignado->horizontalHeader()->setStretchLastSection(true);
    // Column 3 gets its own width below, and column 6 gets none because the last section stretches
    // over the remaining space.
    for (int c : {0, 1, 2, 4, 5})
        DBGConsignado->setColumnWidth(c, c == 0 ? 175 : 105);
    DBGConsignado->setColumnWidth(3, 200);
    lc->addWidget(DBGConsignado, 1);
    lblFiltros = NovoRotulo(tsConsignados, "lblFiltros");
    lblFiltros->setText(QStringLiteral(" Filtros: "));
    lc->addWidget(lblFiltros);

    pnlDetalhes = Nomeado(new QWidget(tsConsignados), "pnlDetalhes");
    auto *ld = new QVBoxLayout(pnlDetalhes);
    ld->setContentsMargins(0, 0, 0, 0);
    auto *cabeca = new QHBoxLayout;
    lblStatus = NovoRotulo(pnlDetalhes, "lblStatus");
    lblStatus->setMinimumWidth(242);
    QFont negrito = lblStatus->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 4);
    lblStatus->setFont(negrito);
    lblTipoDevolucao = NovoRotulo(pnlDetalhes, "lblTipoDevolucao");
    lblSituacao = NovoRotulo(pnlDetalhes, "lblSituacao");
    lblSituacao->setMinimumWidth(285);
    cabeca->addWidget(lblStatus);
    auto *complemento = new QFormLayout;
    complemento->addRow(QStringLiteral("Tipo de devolução:"), lblTipoDevolucao);
    complemento->addRow(QStringLiteral("Situação:"), lblSituacao);
    cabeca->addLayout(complemento, 1);
    ld->addLayout(cabeca);

    auto *documentos = new QHBoxLayout;
    // The form layout installs itself on the group box passed to its constructor, which then owns
    // it; linha later gets it back through layout().
    const auto painel = [&](const QString &titulo, const char *nome) {
        auto *g = Nomeado(new QGroupBox(titulo, pnlDetalhes), nome);
        new QFormLayout(g);
        documentos->addWidget(g);
        return g;
    };
    // The cast is unchecked, so g must be a box made by painel, whose layout is a QFormLayout.
    const auto linha = [](QGroupBox *g, const QString &rotulo, const QString &nome) {
        auto *r = new QLabel(g);
        r->setObjectName(nome);
        static_cast<QFormLayout *>(g->layout())->addRow(rotulo, r);
        return r;
    };
    pnlPedido = painel(QStringLiteral("Pedido consignado"), "pnlPedido");
    lblPedido = linha(pnlPedido, QStringLiteral("Nº / Data:"), QStringLiteral("lblPedido"));
    pnlNFCe = painel(QStringLiteral("NFCe"), "pnlNFCe");
    lblNFCe = linha(pnlNFCe, QStringLiteral("Nº / Data:"), QStringLiteral("lblNFCe"));
    // Writes the four new labels into the caller's pointers. The suffix keeps object names
    // distinct: an empty one gives "lblParcela", "2" gives "lblParcela2" for the second
    // instalment.
    const auto parcela = [&](QGroupBox *g, const QString &sufixo, QLabel *&documento, QLabel *&vencimento,
                             QLabel *&valor, QLabel *&situacao) {
        documento = linha(g, QStringLiteral("Parcela:"), QStringLiteral("lblParcela") + sufixo);
        vencimento = linha(g, QStringLiteral("Vencimento:"), QStringLiteral("lblVencimento") + sufixo);
        valor = linha(g, QStringLiteral("Valor:"), QStringLiteral("lblValor") + sufixo);
        situacao = linha(g, QStringLiteral("Situação:"), QStringLiteral("lblSituacaoParcela") + sufixo);
    };
    parcela(pnlNFCe, QString(), lblParcela, lblVencimento, lblValor, lblSituacaoParcela);
    pnlDevolucao = painel(QStringLiteral("Nota de devolução"), "pnlDevolucao");
    lblDevolucao = linha(pnlDevolucao, QStringLiteral("Nº / Data:"), QStringLiteral("lblDevolucao"));
    pnlNovoPedido = painel(QStringLiteral("Pedido (itens pendentes)"), "pnlNovoPedido");
    lblNovoPedido = linha(pnlNovoPedido, QStringLiteral("Nº / Data:"), QStringLiteral("lblNovoPedido"));
    pnlNovaNFCe = painel(QStringLiteral("NFCe (itens pendentes)"), "pnlNovaNFCe");
    lblNovaNFCe = linha(pnlNovaNFCe, QStringLiteral("Nº / Data:"), QStringLiteral("lblNovaNFCe"));
    parcela(pnlNovaNFCe, QStringLiteral("2"), lblParcela2, lblVencimento2, lblValor2, lblSituacaoParcela2);
    ld->addLayout(documentos);

    pnlVencimento = Nomeado(new QWidget(pnlDetalhes), "pnlVencimento");
    auto *lv = new QHBoxLayout(pnlVencimento);
    lblVencimentoParcela = NovoRotulo(pnlVencimento, "lblVencimentoParcela");
    dtpVencimento = NovaData(pnlVencimento, "dtpVencimento");
    btnOKParc = Nomeado(new QPushButton(QStringLiteral("OK"), pnlVencimento), "btnOKParc");
    // Closes the due-date panel without writing the date.
    Label68 = Nomeado(new QPushButton(QStringLiteral("X"), pnlVencimento), "Label68");
    Label68->setFlat(true);
    lv->addWidget(lblVencimentoParcela);
    lv->addWidget(dtpVencimento);
    lv->addWidget(btnOKParc);
    lv->addWidget(Label68);
    lv->addStretch(1);
    // Shown by btnVencParcClick once the order and the password allow it, and hidden again on each
    // refresh of the details.
    pnlVencimento->hide();
    ld->addWidget(pnlVencimento);
    lc->addWidget(pnlDetalhes);
    PageControl1->addTab(tsConsignados, QStringLiteral("Consignados"));

    // settings
    tsConfiguracoes = Nomeado(new QWidget(PageControl1), "tsConfiguracoes");
    auto *lconf = new QVBoxLayout(tsConfiguracoes);
    lconf->addWidget(
        new QLabel(QStringLiteral("Selecione um parcelamento padrão para NFCe de Pedido de Venda Consignado"),
                   tsConfiguracoes));
    cbParcelamento = Nomeado(new QComboBox(tsConfiguracoes), "cbParcelamento");
    lconf->addWidget(cbParcelamento);
    auto *criar = new QHBoxLayout;
    criar->addWidget(new QLabel(QStringLiteral("Dias:"), tsConfiguracoes));
    edtDias = Nomeado(new QSpinBox(tsConfiguracoes), "edtDias");
    // Limits the interval that btnCriarClick can pass for a new plan to 0 to 30 days.
    edtDias->setRange(0, 30);
    edtDias->setValue(2);
    criar->addWidget(edtDias);
    btnCriar = Nomeado(new QPushButton(QStringLiteral("Criar"), tsConfiguracoes), "btnCriar");
    criar->addWidget(btnCriar);
    criar->addStretch(1);
    lconf->addLayout(criar);
    chbxSenhaDevolucao =
        Nomeado(new QCheckBox(QStringLiteral("Solicitar senha de supervisor na devolução"), tsConfiguracoes),
                "chbxSenhaDevolucao");
    chbxSenhaVencimento = Nomeado(
        new QCheckBox(QStringLiteral("Solicitar senha de supervisor para alterar vencimento da parcela"),
                      tsConfiguracoes),
        "chbxSenhaVencimento");
    lconf->addWidget(chbxSenhaDevolucao);
    lconf->addWidget(chbxSenhaVencimento);
    lconf->addStretch(1);
    PageControl1->addTab(tsConfiguracoes, QStringLiteral("Configuracões"));

    // help
    tsComoFunciona = Nomeado(new QTextBrowser(PageControl1), "tsComoFunciona");
    // The page is created as a QTextBrowser just above, so the cast back from the member's type is
    // valid.
    static_cast<QTextBrowser *>(tsComoFunciona)->setHtml(kComoFunciona);
    PageControl1->addTab(tsComoFunciona, QStringLiteral("Como funciona?"));

    // bottom bar
    auto *barra = new QHBoxLayout;
    // The list buttons sit in a widget of their own so ControleBarraInferior can hide them
    // together while OK stays visible on the other tabs.
    pnlFerramentas = Nomeado(new QWidget(this), "pnlFerramentas");
    auto *lf = new QHBoxLayout(pnlFerramentas);
    lf->setContentsMargins(0, 0, 0, 0);
    btnAtualizar = Nomeado(new QPushButton(QStringLiteral("Atualizar"), pnlFerramentas), "btnAtualizar");
    btnFiltrar = Nomeado(new QPushButton(QStringLiteral("Filtrar"), pnlFerramentas), "btnFiltrar");
    btnVencParc =
        Nomeado(new QPushButton(QStringLiteral("Alterar vencto. parcela"), pnlFerramentas), "btnVencParc");
    btnRelatorio = Nomeado(new QPushButton(QStringLiteral("Relatório"), pnlFerramentas), "btnRelatorio");
    for (QPushButton *b : {btnAtualizar, btnFiltrar, btnVencParc, btnRelatorio})
        lf->addWidget(b);
    barra->addWidget(pnlFerramentas);
    barra->addStretch(1);
    btnOk = Nomeado(new QPushButton(QStringLiteral("OK"), this), "btnOk");
    barra->addWidget(btnOk);
    l->addLayout(barra);
    // Has to run after all buttons exist, since findChildren sees only those already created. With
    // autoDefault off, Enter in the table or in a field does not press one of them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    connect(btnAtualizar, &QPushButton::clicked, this, &TFormConsignado::btnAtualizarClick);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFormConsignado::btnFiltrarClick);
    connect(btnVencParc, &QPushButton::clicked, this, &TFormConsignado::btnVencParcClick);
    connect(btnOKParc, &QPushButton::clicked, this, &TFormConsignado::btnOKParcClick);
    connect(Label68, &QPushButton::clicked, this, &TFormConsignado::Label68Click);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFormConsignado::btnRelatorioClick);
    connect(btnCriar, &QPushButton::clicked, this, &TFormConsignado::btnCriarClick);
    connect(btnOk, &QPushButton::clicked, this, &TFormConsignado::btnOkClick);
    // Moving between cells of the same row also emits this signal, so the details may be refreshed
    // without a change of order.
    connect(DBGConsignado, &QTableWidget::currentCellChanged, this, [this] { AtualizaDetalhes(); });

    // opening
    ParcelamentoPadrao();
    // Both boxes must be filled even if the settings tab is never opened, because btnOkClick
    // writes their state back each time.
    const TConfigConsignado config = LeConfigConsignado(m_conexao);
    chbxSenhaDevolucao->setChecked(config.senhaDevolucao);
    chbxSenhaVencimento->setChecked(config.senhaVencimento);
    // An empty condition carries no where text, so the window opens with the unfiltered list.
    SelecionarConsignados({});
    // With no orders to show, which includes a failed load, the window opens on the explanation
    // instead of an empty table.
    if (consignados.empty()) {
        PageControl1->setCurrentWidget(tsComoFunciona);
    } else {
        PageControl1->setCurrentWidget(tsConsignados);
        DBGConsignado->setFocus();
    }
    // Needed here because the tab signal is not connected yet, so nothing else has matched the bar
    // to the initial page.
    ControleBarraInferior();
    // Connected last so that adding the tabs and choosing the first page do not run
    // PageControl1Change on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormConsignado::PageControl1Change);
    resize(1120, 640);
}

// Gives the order of the current row, or null when there is none. The pointer leads into
// consignados, so it must not be kept across SelecionarConsignados, which replaces the vector.
const TConsignado *TFormConsignado::atual() const
{
    const int linha = DBGConsignado->currentRow();
    return linha >= 0 && linha < int(consignados.size()) ? &consignados[size_t(linha)] : nullptr;
}

// Reloads the orders, rebuilds the table and selects the first row. If the query throws, the error
// is shown and the rest runs with an empty vector, so no rows of the previous load remain.
void TFormConsignado::SelecionarConsignados(const TCondicaoConsignado &condicao)
{
    try {
        // The qualifier is required: inside the class the plain name finds this method and hides
        // the free function.
        consignados = backoffice::SelecionarConsignados(m_conexao, condicao);
    } catch (const std::exception &e) {
        consignados.clear();
        shared::MostraMensagem(QString::fromUtf8(e.what()), shared::MessageKind::Error);
    }
    const QDate hoje = QDate::currentDate();
    // Changing the rows can move the current cell; blocked, the table does not call
    // AtualizaDetalhes while its rows are only partly filled.
    QSignalBlocker bloqueio(DBGConsignado);
    DBGConsignado->setRowCount(int(consignados.size()));
    for (size_t i = 0; i < consignados.size(); ++i) {
        const TConsignado &c = consignados[i];
        // Same order as the column headers. Order 123 becomes "0000000123", and an order without
        // an NFC-e number shows an empty cell because 0 is formatted as empty.
        const QStringList textos = {NumeroConsignado(c.ID_PEDIDO_VENDA_ORIGEM, 10),
                                    DataConsignado(c.DT_PEDIDO_VENDA_ORIGEM),
                                    QString::number(c.ID_CLIENTE_PEDVENDA_ORIGEM),
                                    c.NOMECLI_PEDVENDA_ORIGEM,
                                    NumeroConsignado(c.NUM_NFCE, 9),
                                    DataConsignado(c.DT_NFCE),
                                    SituacaoConsignado(c, hoje).situacao};
        for (int col = 0; col < textos.size(); ++col)
            DBGConsignado->setItem(int(i), col, new QTableWidgetItem(textos[col]));
    }
    // Signals must be back on before the first row is selected, or other listeners would miss the
    // new selection.
    bloqueio.unblock();
    // Without orders the details would still show the last one, so the whole panel disappears.
    pnlDetalhes->setVisible(!consignados.empty());
    lblFiltros->setText(QStringLiteral(" Filtros: ") + condicao.exibir);
    if (!consignados.empty())
        DBGConsignado->setCurrentCell(0, 0);
    // Called explicitly because currentCellChanged stays silent when the current cell is still the
    // same or the list is empty.
    AtualizaDetalhes();
}

// Fills one block of four labels, in the order document, due date, value and situation. The
// order's own instalment and the one for the kept items share it.
void TFormConsignado::mostraParcela(const std::array<QLabel *, 4> &rotulos, const TParcelaConsignado &p,
                                    bool comPagamentoParcial)
{
    rotulos[0]->setText(p.DOCUMENTO);
    rotulos[1]->setText(DataConsignado(p.DT_VENCTO));
    rotulos[2]->setText(Valor(p.VLR_CTAREC));
    const QString texto =
        DescricaoSituacaoParcela(p.TIP_RECBTO, p.DT_BAIXA, p.DT_VENCTO, QDate::currentDate());
    // A received instalment shows its amount, for example "Parcela recebida -> R$ 50,00". A
    // partial payment shows it only when the caller asks for that.
    const bool comValor = texto == QLatin1String("Parcela recebida") ||
                          (comPagamentoParcial && texto == QLatin1String("Pagamento parcial"));
    rotulos[3]->setText(comValor ? texto + QStringLiteral(" -> R$ ") + Valor(p.VLR_RECEBIDO) : texto);
    // The colour is chosen from the bare situation text, without the amount appended to the label.
    Pinta(rotulos[3], CorSituacaoParcela(texto));
}

// Rewrites the whole details area for the current order. It runs on each selection and reload, so
// whatever one order hides or clears must be restored here for the next.
void TFormConsignado::AtualizaDetalhes()
{
    // An open due-date edit belongs to the order it was started for, while btnOKParcClick writes
    // to the current row; hiding the panel keeps the date from reaching another order.
    pnlVencimento->hide();
    const TConsignado *c = atual();
    // The null check comes first, so without a current row the button is disabled and
    // PodeAlterarVencimento is not called.
    btnVencParc->setEnabled(c && PodeAlterarVencimento(*c));
    if (!c)
        return;
    const QDate hoje = QDate::currentDate();
    for (QGroupBox *g : {pnlPedido, pnlNFCe, pnlDevolucao, pnlNovoPedido, pnlNovaNFCe})
        g->show();
    lblPedido->setText(NumeroEData(c->ID_PEDIDO_VENDA_ORIGEM, 10, c->DT_PEDIDO_VENDA_ORIGEM));
    pnlNFCe->setVisible(c->ID_NFCE != 0);
    lblNFCe->setText(NumeroEData(c->NUM_NFCE, 9, c->DT_NFCE));
    // TConsignado derives from TParcelaConsignado, so the order itself is passed as its own
    // instalment.
    mostraParcela({lblParcela, lblVencimento, lblValor, lblSituacaoParcela}, *c, true);
    // The second instalment may be absent or unreadable; without clearing, the values of the
    // previously selected order would stay visible.
    for (QLabel *r : {lblParcela2, lblVencimento2, lblValor2, lblSituacaoParcela2})
        r->clear();
    TParcelaConsignado pendente;
    // An id of 0 skips the query. Otherwise the instalment is read afresh each time the details
    // are refreshed, as it is not part of the loaded list.
    if (c->ID_CTAREC_PARCIAL && LeParcelaConsignado(m_conexao, c->ID_CTAREC_PARCIAL, pendente))
        mostraParcela({lblParcela2, lblVencimento2, lblValor2, lblSituacaoParcela2}, pendente, false);

    pnlDevolucao->setVisible(c->ID_NF_DEVOLUCAO != 0);
    lblDevolucao->setText(NumeroEData(c->NUM_NF_DEVOLUCAO, 9, c->DT_NF_DEVOLUCAO));
    pnlNovoPedido->setVisible(c->ID_NOVO_PEDVENDA != 0);
    lblNovoPedido->setText(NumeroEData(c->ID_NOVO_PEDVENDA, 10, c->DT_NOVO_PEDVENDA));
    pnlNovaNFCe->setVisible(c->ID_NOVA_NFCE != 0);
    lblNovaNFCe->setText(NumeroEData(c->NF_NUM_NOVA_NFCE, 9, c->DT_NOVA_NFCE));
    // With status "R" the new order and NFC-e cover all the items rather than the kept ones, so
    // both titles change.
    const bool reparcelar = c->STATUS_CONSIGNADO == QLatin1String("R");
    pnlNovoPedido->setTitle(reparcelar ? QStringLiteral("Pedido novo (reparcelar)")
                                       : QStringLiteral("Pedido (itens pendentes)"));
    pnlNovaNFCe->setTitle(reparcelar ? QStringLiteral("NFCe (todos os itens)")
                                     : QStringLiteral("NFCe (itens pendentes)"));
    auto *formNova = static_cast<QFormLayout *>(pnlNovaNFCe->layout());
    // setRowVisible hides the caption together with the value, which hiding the label alone would
    // not do. It is also set to true here, so the rows return for orders with another status.
    for (QLabel *r : {lblParcela2, lblVencimento2, lblValor2, lblSituacaoParcela2})
        formNova->setRowVisible(r, !reparcelar);

    const TSituacaoConsignado s = SituacaoConsignado(*c, hoje);
    lblStatus->setText(s.finalizado ? QStringLiteral("FINALIZADO") : QStringLiteral("PENDENTE"));
    Pinta(lblStatus, s.finalizado ? QColor(Qt::darkGreen) : QColor(Qt::red));
    lblTipoDevolucao->setText(s.tipoDevolucao);
    lblSituacao->setText(s.situacao);
    // Overrides the situation written by mostraParcela, so it must come after it. With status "T",
    // type "P", a value of 100 and 100 received in parts, the label reads "Parcela recebida -> R$
    // 100,00" in green.
    if (c->STATUS_CONSIGNADO == QLatin1String("T") && c->TIP_RECBTO == QLatin1String("P") &&
        c->REC_PARCIAL >= c->VLR_CTAREC) {
        lblSituacaoParcela->setText(QStringLiteral("Parcela recebida -> R$ ") + Valor(c->REC_PARCIAL));
        Pinta(lblSituacaoParcela, QColor(Qt::darkGreen));
    }
}

// Reloads the plans and selects the stored default. Each item carries its ID_PARCELA as data,
// which btnOkClick reads back when saving.
void TFormConsignado::ParcelamentoPadrao()
{
    parcelamentos = ParcelamentosConsignado(m_conexao);
    cbParcelamento->clear();
    for (const TParcelamento &p : parcelamentos)
        cbParcelamento->addItem(p.DESCRICAO.trimmed(), p.ID_PARCELA);
    // Adding the first item to an empty combo box selects it; this undoes that, so no plan looks
    // chosen when no default is stored or the stored one is not offered.
    cbParcelamento->setCurrentIndex(-1);
    // Read again from the settings on each call, because creating a plan stores it as the new
    // default.
    const int padrao = LeConfigConsignado(m_conexao).parcelamentoPadrao;
    for (size_t i = 0; i < parcelamentos.size(); ++i)
        if (padrao && parcelamentos[i].ID_PARCELA == padrao) {
            cbParcelamento->setCurrentIndex(int(i));
            // The days box follows the default plan, so it starts from that plan's interval.
            edtDias->setValue(parcelamentos[i].INTERVALO);
        }
}

// Shows the list buttons only on the orders tab, the one page they act on.
void TFormConsignado::ControleBarraInferior()
{
    pnlFerramentas->setVisible(PageControl1->currentWidget() == tsConsignados);
}

// Reloads with an empty condition, so refreshing also drops the current filter.
void TFormConsignado::btnAtualizarClick()
{
    SelecionarConsignados({});
    DBGConsignado->setFocus();
}

void TFormConsignado::btnFiltrarClick()
{
    TCondicaoConsignado condicao;
    // Cancelling the filter does not keep the previous one: the condition is reset and the full
    // list is loaded.
    if (!executaFiltro(condicao))
        condicao = {};
    SelecionarConsignados(condicao);
    DBGConsignado->setFocus();
}

void TFormConsignado::btnVencParcClick()
{
    const TConsignado *c = atual();
    // Checks the rule again instead of relying on the button being disabled.
    if (!c || !PodeAlterarVencimento(*c))
        return;
    // The setting is read at each click, so a change takes effect without reopening the window.
    // The password is asked only when the setting requires it.
    if (LeConfigConsignado(m_conexao).senhaVencimento && !solicitaSupervisor())
        return;
    lblVencimentoParcela->setText(QStringLiteral("Vencimento parcela nº ") + c->DOCUMENTO);
    // An unset due date is replaced by today, because QDateEdit ignores an invalid date and would
    // keep the one from an earlier edit.
    dtpVencimento->setDate(c->DT_VENCTO.isValid() ? c->DT_VENCTO : QDate::currentDate());
    pnlVencimento->show();
    dtpVencimento->setFocus();
}

// Writes the new date for the current row and then updates the row's entry in memory, without
// reloading the list, so the selection stays where it is.
void TFormConsignado::btnOKParcClick()
{
    const int linha = DBGConsignado->currentRow();
    if (linha < 0 || linha >= int(consignados.size()))
        return;
    TConsignado &c = consignados[size_t(linha)];
    const QString erro =
        AlteraVencimentoParcela(m_conexao, c.ID_CTAREC, dtpVencimento->date(), QDate::currentDate());
    // A text returned means the date was refused; the panel stays open with the focus on the date
    // for another try.
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, shared::MessageKind::Information);
        dtpVencimento->setFocus();
        return;
    }
    // The entry in memory must follow the database, or reopening the panel would start from the
    // old date.
    c.DT_VENCTO = dtpVencimento->date();
    lblVencimento->setText(DataConsignado(c.DT_VENCTO));
    pnlVencimento->hide();
}

void TFormConsignado::Label68Click()
{
    pnlVencimento->hide();
}

// Builds the report in layers: the base design first, then the issuer's data, then the title,
// filter text and order lines, and last the common settings before the preview.
void TFormConsignado::btnRelatorioClick()
{
    platform::report::Report relatorio;
    shared::CriaRelatorioPadrao(relatorio);
    platform::db::Query emitente(m_conexao, shared::SqlEmitente());
    emitente.open();
    // The data set is registered under the shared issuer name. The query is opened beforehand and
    // stays in scope until the preview call has returned.
    relatorio.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente),
                         std::make_shared<platform::report::QueryReportData>(emitente));
    // Uses the vector already loaded, so the report holds the same orders as the table, and the
    // filter text is taken as displayed.
    MontaRelatorioConsignados(relatorio, consignados, lblFiltros->text());
    shared::ConfiguraRelatorioPadrao(relatorio, shared::OpcoesRelatorioPrograma());
    visualizaRelatorio(relatorio);
    if (!consignados.empty())
        DBGConsignado->setCurrentCell(0, 0);
}

void TFormConsignado::btnCriarClick()
{
    shared::MostraMensagem(CriaParcelamentoConsignado(m_conexao, edtDias->value()),
                           shared::MessageKind::Information);
    // Must follow the creation: it reloads the plans and selects the default, which is the plan
    // just created when that succeeded.
    ParcelamentoPadrao();
}

// Saves the settings from whichever tab is open and closes the window. If saving fails, the error
// is shown and the window still closes.
void TFormConsignado::btnOkClick()
{
    TConfigConsignado config;
    // Finds the plan by its displayed text. When there is no match the index is -1 and 0 is
    // stored, which ParcelamentoPadrao takes as no default.
    const int indice = cbParcelamento->findText(cbParcelamento->currentText());
    config.parcelamentoPadrao = indice >= 0 ? cbParcelamento->itemData(indice).toInt() : 0;
    config.senhaDevolucao = chbxSenhaDevolucao->isChecked();
    config.senhaVencimento = chbxSenhaVencimento->isChecked();
    try {
        GravaConfigConsignado(m_conexao, config);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), shared::MessageKind::Error);
    }
    accept();
}

// Asks for the supervisor password on each switch to the settings tab and returns to the orders
// when it is refused.
void TFormConsignado::PageControl1Change()
{
    if (PageControl1->currentWidget() == tsConfiguracoes && !solicitaSupervisor()) {
        // Going back is a tab change too; with the signals blocked it does not call this handler
        // again.
        QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentWidget(tsConsignados);
    }
    // Comes last so the bar matches the page that ended up open, not the one first requested.
    ControleBarraInferior();
}

// Registers a factory under the class name, so this must run before the form is requested by that
// name. The main connection is read when a window is created, not when the factory is registered.
void InstalaConsignado()
{
    shared::RegistraFormulario(QStringLiteral("TFormConsignado"), [](QWidget *dono) -> QWidget * {
        return new TFormConsignado(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
