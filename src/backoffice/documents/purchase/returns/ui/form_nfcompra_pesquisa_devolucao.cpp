/*
 * Finds the sale a customer's return comes from and settles how much of each item goes back. A
 * search fills m_documentos, choosing a row loads m_itens, and btnGravarClick checks the
 * quantities, completes the serials and accepts. m_visiveis lists the indices of m_itens that pass
 * the filter, so grid rows must go through it, while the checks run over the whole of m_itens.
 * LimpaListas returns this state to the start before each search. A second tab takes documents
 * without a link and is accepted by its own road, marked by m_semVinculo.
 */
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"

#include <algorithm>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/returns/ui/form_devolucao_pesquisa_leitor.h"
#include "backoffice/documents/purchase/returns/ui/grade_devolucao.h"
#include "backoffice/documents/purchase/returns/ui/painel_vinculos_manuais_compra.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice::purchase_returns {

namespace {

// The documents' totals follow Brazilian notation whatever the system's locale: 1234.5 shows as
// 1.234,50.
const QLocale &br()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString quantidade(Currency q)
{
    return QuantidadeDevolucao(q);
}

QTableWidget *grade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    return GradeDevolucao(pai, nome, titulos);
}

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The quantities' editor, watched by the dialog for the Enter that closes it.
class TDelegadoQuantidade : public QStyledItemDelegate
{
public:
    // The observer is not owned and has to outlive the delegate; here it is the dialog, which also
    // owns the grid that is the delegate's parent.
    TDelegadoQuantidade(QObject *observador, QObject *pai)
        : QStyledItemDelegate(pai), m_observador(observador)
    {
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The view creates an editor for an edit and discards it afterwards, so the filter goes on
        // each one as it is born. The base class may return null when the cell has no editor.
        if (editor)
            editor->installEventFilter(m_observador);
        return editor;
    }

private:
    QObject *m_observador;
};

} // namespace

TFormNFCompra_Pesquisa_Devolucao::TFormNFCompra_Pesquisa_Devolucao(platform::db::Connection &conexao,
                                                                   QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormNFCompra_Pesquisa_Devolucao"));
    setWindowTitle(QStringLiteral("Pesquisa do documento fiscal de origem da venda"));
    resize(900, 640);
    auto *principal = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *pesquisar = new QWidget(PageControl);
    pesquisar->setObjectName(QStringLiteral("tsPesquisar"));
    PageControl->addTab(pesquisar, QStringLiteral("Pesquisar no banco de dados"));
    // This must remain tab 1: btnGravarClick compares the current index with 1 and DefineNFRetorno
    // hides that same index.
    painelSemVinculo = new TPainelVinculosManuaisCompra(PageControl);
    PageControl->addTab(painelSemVinculo, QStringLiteral("Documentos sem vínculo"));
    principal->addWidget(PageControl, 1);
    auto *layout = new QVBoxLayout(pesquisar);

    auto *origem = new QGroupBox(QStringLiteral("Documento de Origem"), this);
    origem->setObjectName(QStringLiteral("RadioGroupOrigem"));
    auto *lo = new QHBoxLayout(origem);
    rbCupom = new QRadioButton(QStringLiteral("Cupom Fiscal"), origem);
    rbCupom->setObjectName(QStringLiteral("rbCupom"));
    rbNota = new QRadioButton(QStringLiteral("Nota Fiscal"), origem);
    rbNota->setObjectName(QStringLiteral("rbNota"));
    // Checked before the toggled signals are connected, so building the window starts no search.
    rbNota->setChecked(true);
    lo->addWidget(rbCupom);
    lo->addWidget(rbNota);
    lo->addSpacing(20);
    lo->addWidget(new QLabel(QStringLiteral("Número:"), origem));
    maskPesquisa = new QLineEdit(origem);
    maskPesquisa->setObjectName(QStringLiteral("maskPesquisa"));
    // Eighteen digits at most keep the number inside a 64-bit integer, whose limit has 19 digits,
    // so toLongLong does not overflow on typed text.
    maskPesquisa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), maskPesquisa));
    lo->addWidget(maskPesquisa);
    lo->addStretch();
    layout->addWidget(origem);

    // Created without titles because the columns depend on the kind of document; MostraDocumentos
    // sets them on each fill.
    DBGridOrigem = grade(this, QStringLiteral("DBGridOrigem"), {});
    DBGridOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOrigem->setTabKeyNavigation(false); // Tab goes on to the window's next control
    {
        QFont titulos = DBGridOrigem->horizontalHeader()->font(); // the documents' titles in size 9
        titulos.setPointSize(9);
        DBGridOrigem->horizontalHeader()->setFont(titulos);
    }
    layout->addWidget(DBGridOrigem, 2);
    btnSelecionar = botao(this, QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar"));
    btnSelecionar->setEnabled(false);
    auto *ls = new QHBoxLayout;
    ls->addStretch();
    ls->addWidget(btnSelecionar);
    layout->addLayout(ls);

    lblConsignado = new QLabel(this);
    lblConsignado->setObjectName(QStringLiteral("lblConsignado"));
    lblConsignado->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    lblConsignado->setVisible(false);
    layout->addWidget(lblConsignado);
    auto *lf = new QHBoxLayout;
    lblItens = new QLabel(QStringLiteral("Itens"), this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    lf->addWidget(lblItens);
    lf->addStretch();
    MaskEditPesquisaItens = new QLineEdit(this);
    MaskEditPesquisaItens->setObjectName(QStringLiteral("MaskEditPesquisaItens"));
    MaskEditPesquisaItens->setPlaceholderText(
        QStringLiteral("Código, descrição, código de barras ou referência"));
    MaskEditPesquisaItens->setMinimumWidth(300);
    SpeedButtonProcura = botao(this, QStringLiteral("SpeedButtonProcura"), QStringLiteral("Procurar"));
    lf->addWidget(MaskEditPesquisaItens);
    lf->addWidget(SpeedButtonProcura);
    layout->addLayout(lf);
    grdItens = grade(this, QStringLiteral("grdItens"),
                     {QStringLiteral("Ident."), QStringLiteral("Descrição"), QStringLiteral("Qtd Vendida"),
                      QStringLiteral("Qtd Devolvida"), QStringLiteral("Qtd Devolver")});
    // Nothing is highlighted, but the grid still has a current cell, and that is what itemAtual
    // and ProximoItem work from.
    grdItens->setSelectionMode(QAbstractItemView::NoSelection);
    grdItens->setTabKeyNavigation(false); // Tab goes on to the window's next control
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grdItens, 3);

    auto *lb = new QHBoxLayout;
    chbxDevolucaoTotal = new QCheckBox(QStringLiteral("Devolução total"), this);
    chbxDevolucaoTotal->setObjectName(QStringLiteral("chbxDevolucaoTotal"));
    btnZerarTodos = botao(this, QStringLiteral("btnZerarTodos"), QStringLiteral("Zerar todos"));
    btnSeriais = botao(this, QStringLiteral("btnSeriais"), QStringLiteral("Seriais"));
    btnSeriais->setVisible(false);
    btnLeitorDevolver = botao(this, QStringLiteral("btnLeitorDevolver"), QStringLiteral("Lançar itens a devolver"));
    btnLeitorDevolver->setVisible(false);
    btnLeitorDevolver->setAutoDefault(false);
    chbxReparcelar = new QCheckBox(QStringLiteral("Reparcelar"), this);
    chbxReparcelar->setObjectName(QStringLiteral("chbxReparcelar"));
    chbxReparcelar->setVisible(false);
    chbxReparcelar->setEnabled(false);
    btngravar = botao(this, QStringLiteral("btngravar"), QStringLiteral("OK"));
    btnCancelar = botao(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    lb->addWidget(chbxDevolucaoTotal);
    lb->addWidget(btnZerarTodos);
    lb->addWidget(btnSeriais);
    lb->addWidget(btnLeitorDevolver);
    lb->addWidget(chbxReparcelar);
    lb->addStretch();
    layout->addLayout(lb);
    auto *lok = new QHBoxLayout;
    lok->addStretch();
    // OK and Cancelar sit below the tabs and serve both, which is why btnGravarClick has to look
    // at the page that is open.
    lok->addWidget(btngravar);
    lok->addWidget(btnCancelar);
    principal->addLayout(lok);

    connect(maskPesquisa, &QLineEdit::returnPressed, this, [this] {
        if (!maskPesquisa->text().trimmed().isEmpty())
            PesquisaDocumentoOrigem();
    });
    // A switch emits toggled from both buttons; only the one being checked acts, or the search
    // would run twice. The lists are emptied even without a number, so the grid takes the columns
    // of the new kind.
    for (QRadioButton *rb : {rbCupom, rbNota})
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (!marcado)
                return;
            LimpaListas();
            if (!maskPesquisa->text().trimmed().isEmpty())
                PesquisaDocumentoOrigem();
        });
    connect(btnSelecionar, &QPushButton::clicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::btnSelecionarClick);
    connect(DBGridOrigem, &QTableWidget::cellDoubleClicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::btnSelecionarClick);
    connect(btnZerarTodos, &QPushButton::clicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::btnZerarTodosClick);
    connect(SpeedButtonProcura, &QPushButton::clicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::SpeedButtonProcuraClick);
    connect(MaskEditPesquisaItens, &QLineEdit::returnPressed, this,
            &TFormNFCompra_Pesquisa_Devolucao::SpeedButtonProcuraClick);
    connect(chbxDevolucaoTotal, &QCheckBox::toggled, this,
            &TFormNFCompra_Pesquisa_Devolucao::chbxDevolucaoTotalClick);
    connect(grdItens, &QTableWidget::cellChanged, this, &TFormNFCompra_Pesquisa_Devolucao::QuantidadeEditada);
    connect(btngravar, &QPushButton::clicked, this, &TFormNFCompra_Pesquisa_Devolucao::btnGravarClick);
    connect(btnSeriais, &QPushButton::clicked, this, &TFormNFCompra_Pesquisa_Devolucao::btnSeriaisClick);
    connect(btnLeitorDevolver, &QPushButton::clicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::btnLeitorDevolverClick);
    connect(painelSemVinculo->btnSemVinculoOK, &QPushButton::clicked, this,
            &TFormNFCompra_Pesquisa_Devolucao::btnSemVinculoOKClick);
    // The Seriais button depends on the current item and on the "Devolução total" box, so both
    // signals refresh it.
    connect(grdItens, &QTableWidget::currentCellChanged, this,
            &TFormNFCompra_Pesquisa_Devolucao::AjustaBotaoSeriais);
    connect(chbxDevolucaoTotal, &QCheckBox::toggled, this,
            &TFormNFCompra_Pesquisa_Devolucao::AjustaBotaoSeriais);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault left on, QDialog could make one of these its default button and an Enter in
    // a field would press it.
    btngravar->setAutoDefault(false);
    btnSelecionar->setAutoDefault(false);
    // Enter moves down the quantities: typed (the editor closed by Enter) or not.
    grdItens->installEventFilter(this);
    // The grid does not take ownership of a delegate; the parent given here is what frees it.
    grdItens->setItemDelegate(new TDelegadoQuantidade(this, grdItens));
    connect(grdItens->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // closeEditor also comes after Escape or a lost focus, so the move happens only if
        // eventFilter saw an Enter. It is queued because the view is still closing the editor at
        // this moment, and a change of current cell has to wait for that. The flag is dropped on
        // every close, so an old Enter cannot move a later edit.
        if (m_enterNaEdicao)
            QMetaObject::invokeMethod(this, &TFormNFCompra_Pesquisa_Devolucao::ProximoItem,
                                      Qt::QueuedConnection);
        m_enterNaEdicao = false;
    });
    // the image repository's glyphs on the buttons
    shared::CopiaGlifos({{btngravar, QStringLiteral("BitBtnOK")},
                         {btnCancelar, QStringLiteral("BitBtnCancelar")},
                         {SpeedButtonProcura, QStringLiteral("BitBtnProcurar")},
                         {painelSemVinculo->btnSemVinculoIncluir, QStringLiteral("BitBtnIncluir")},
                         {painelSemVinculo->btnSemVinculoExcluir, QStringLiteral("BitBtnExcluir")},
                         {painelSemVinculo->btnSemVinculoOK, QStringLiteral("BitBtnOK")},
                         {painelSemVinculo->btnTipoDocumentoAlterar, QStringLiteral("BitBtnAlterar")}});
    // A number being typed closes the documents and items of the last search (a new search follows); only
    // passing through the field keeps them, with the quantities typed.
    connect(maskPesquisa, &QLineEdit::textEdited, this, [this] {
        if (!m_documentos.empty() || !m_itens.empty())
            LimpaListas();
    });
    maskPesquisa->setFocus();
}

// With 3 rows, Enter on row 1 goes to the quantity of row 2, and on row 2 to the OK button.
// Without a current row (-1) it starts at row 0, or goes straight to OK when the grid is empty.
void TFormNFCompra_Pesquisa_Devolucao::ProximoItem()
{
    const int linha = grdItens->currentRow();
    if (linha + 1 < grdItens->rowCount())
        grdItens->setCurrentCell(linha + 1, 4);
    else
        btngravar->setFocus();
}

bool TFormNFCompra_Pesquisa_Devolucao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    // The cast rests on the event type tested just above; other events have already gone to
    // QDialog.
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Typing a quantity: its Enter moves once the edit is closed.
    if (enter && objeto != grdItens && objeto->parent() == grdItens->viewport())
        m_enterNaEdicao = true;
    // An Enter the cell's editor does not use climbs to the grid as a second event. The focus is
    // then still in the editor, so this test keeps one key from moving two rows.
    if (enter && objeto == grdItens && QApplication::focusWidget() == grdItens) {
        ProximoItem();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Has to be set before a document is chosen: btnSelecionarClick passes m_retorno on when it loads
// the items, and those already loaded are not recalculated here.
void TFormNFCompra_Pesquisa_Devolucao::DefineNFRetorno(bool retorno)
{
    m_retorno = retorno;
    // A remittance is always an invoice.
    if (retorno)
        rbNota->setChecked(true);
    rbCupom->setEnabled(!retorno);
    PageControl->setTabVisible(1, !retorno);
}

// Opens the window with a known invoice already searched. An id that is not positive, or an
// invoice without a number, leaves the window as an ordinary search.
void TFormNFCompra_Pesquisa_Devolucao::DefineDevolucaoParcial(int idNFVenda)
{
    if (idNFVenda <= 0)
        return;
    const std::optional<int> numero = purchase_returns::NumeroNotaVenda(m_conexao, idNFVenda);
    if (!numero)
        return;
    // Set before the search, which reads it to choose the document by itself. Nothing here resets
    // it, so later searches in this window also start with "Devolução total" unticked.
    m_devolucaoParcial = true;
    rbNota->setChecked(true);
    maskPesquisa->setText(QString::number(*numero));
    PesquisaDocumentoOrigem();
}

// The pointer goes into m_documentos and lasts until the next search or LimpaListas. It is null
// until a row is confirmed with Selecionar; the mere highlight of a row does not count.
const TDocumentoVenda *TFormNFCompra_Pesquisa_Devolucao::Documento() const
{
    return m_escolhido >= 0 && m_escolhido < int(m_documentos.size()) ? &m_documentos[size_t(m_escolhido)]
                                                                      : nullptr;
}

// The vectors and m_escolhido are reset before the two redraws, which read them. The OK and reader
// buttons are enabled again because a refused supervisor password may have left them off.
void TFormNFCompra_Pesquisa_Devolucao::LimpaListas()
{
    m_documentos.clear();
    m_itens.clear();
    m_visiveis.clear();
    m_seriais.clear();
    m_novoPedido.clear();
    m_consignado = TConsignadoVenda();
    lblConsignado->setVisible(false);
    btnLeitorDevolver->setVisible(false);
    btnLeitorDevolver->setEnabled(true);
    chbxReparcelar->setVisible(false);
    chbxReparcelar->setChecked(false);
    btngravar->setEnabled(true);
    m_escolhido = -1;
    MostraDocumentos();
    MostraItens();
}

void TFormNFCompra_Pesquisa_Devolucao::PesquisaDocumentoOrigem()
{
    LimpaListas();
    bool ok = false;
    // Only the success of the conversion matters and the value is dropped; the search receives the
    // text itself.
    maskPesquisa->text().trimmed().toLongLong(&ok);
    if (!ok) {
        maskPesquisa->setFocus();
        shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Warning);
        return;
    }
    const bool cupom = rbCupom->isChecked();
    m_documentos = purchase_returns::PesquisaDocumentoOrigem(m_conexao, maskPesquisa->text(), cupom);
    MostraDocumentos();
    if (m_documentos.empty()) {
        shared::MostraMensagem(MensagemNaoEncontrado(cupom), platform::MessageKind::Information);
        return;
    }
    // The automatic partial return of a known sale: its only document is chosen, nothing to return yet.
    if (m_devolucaoParcial && m_documentos.size() == 1) {
        DBGridOrigem->selectRow(0);
        btnSelecionarClick();
        ZeraQuantidades(m_itens);
        MostraItens();
    }
}

void TFormNFCompra_Pesquisa_Devolucao::MostraDocumentos()
{
    // The columns follow the option checked now, not the documents held, so the list must be
    // emptied whenever that option changes.
    const bool cupom = rbCupom->isChecked();
    DBGridOrigem->clear();
    const QStringList titulos =
        cupom ? QStringList{QStringLiteral("Cupom"), QStringLiteral("Data"), QStringLiteral("Hora"),
                            QStringLiteral("Total"), QStringLiteral("Cliente")}
              : QStringList{QStringLiteral("Número"), QStringLiteral("Série"), QStringLiteral("Mod."),
                            QStringLiteral("Data"),   QStringLiteral("Total"), QStringLiteral("Cliente")};
    DBGridOrigem->setColumnCount(int(titulos.size()));
    DBGridOrigem->setHorizontalHeaderLabels(titulos);
    const QList<int> larguras = cupom ? QList<int>{70, 68, 38, 80, 305} : QList<int>{60, 35, 35, 80, 75, 258};
    for (int k = 0; k < larguras.size(); ++k)
        DBGridOrigem->setColumnWidth(k, larguras[k]);
    DBGridOrigem->horizontalHeader()->setSectionResizeMode(int(titulos.size()) - 1, QHeaderView::Stretch);
    DBGridOrigem->setRowCount(int(m_documentos.size()));
    for (int r = 0; r < int(m_documentos.size()); ++r) {
        const auto &d = m_documentos[size_t(r)];
        const QString data = d.data.toString(QStringLiteral("dd/MM/yyyy"));
        const QString total = br().toString(d.VLR_TOTAL.toDouble(), 'f', 2);
        const QStringList textos =
            cupom ? QStringList{QString::number(d.numero), data, d.hora.toString(QStringLiteral("HH:mm")),
                                total, d.NOME}
                  : QStringList{QString::number(d.numero), d.NF_SERIE, d.NF_MODELO, data, total, d.NOME};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = new QTableWidgetItem(textos[k]);
            // The total is column 3 for a coupon and column 4 for an invoice, so it is recognised
            // by its text and not by its position.
            if (k == 0 || textos[k] == total)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridOrigem->setItem(r, k, item);
        }
    }
    // The first document becomes current, so Selecionar works at once without a click on the grid.
    if (!m_documentos.empty())
        DBGridOrigem->selectRow(0);
    btnSelecionar->setEnabled(!m_documentos.empty());
}

// Loads the chosen document in a fixed order: items, consignment and its password, the "Devolução
// total" state, then the warning when nothing is left. Messages about converted coupons and
// earlier returns only inform; a refused password is what stops the load.
void TFormNFCompra_Pesquisa_Devolucao::btnSelecionarClick()
{
    const int r = DBGridOrigem->currentRow();
    if (r < 0 || r >= int(m_documentos.size()))
        return;
    m_escolhido = r;
    // An earlier choice may have ended in a refused password with these buttons off; each choice
    // starts anew.
    btngravar->setEnabled(true);
    btnLeitorDevolver->setEnabled(true);
    // An NF-e converted from management coupons: the till's entry is reversed apart.
    const TDocumentoVenda &doc = m_documentos[size_t(r)];
    // The model is compared first, so the database is asked only for invoices of model 55.
    if (!doc.cupom && doc.NF_MODELO.trimmed() == QLatin1String("55") &&
        shared::NotaConvertidaDeCupom(m_conexao, doc.ID_NFVENDA))
        shared::MostraMensagem(QStringLiteral("Atenção!\rOrigem do documento Pré Venda Gerencial.\rApós a "
                                              "devolução ser confirmada, realize o estorno no caixa."),
                               platform::MessageKind::Information);
    m_itens = ItensDocumentoOrigem(m_conexao, doc, m_retorno);
    MaskEditPesquisaItens->clear();
    // An empty text keeps every item, so a filter left from the previous document does not hide
    // rows of this one.
    m_visiveis = FiltraItens(m_itens, QString());
    if (m_retorno && std::any_of(m_itens.begin(), m_itens.end(),
                                 [](const TItemDevolucao &i) { return i.QTD_RETORNADA > Currency(); }))
        shared::MostraMensagem(QStringLiteral("Já foi emitida NF de retorno para a NF selecionada."),
                               platform::MessageKind::Warning);
    m_consignado = ConsignadoDaVenda(m_conexao, m_documentos[size_t(r)]);
    if (m_consignado.existe) {
        lblConsignado->setText(TextoConsignado(m_consignado));
        lblConsignado->setVisible(true);
        btnLeitorDevolver->setVisible(true);
        chbxReparcelar->setVisible(true);
        // The password is asked only when the parameter reads exactly "S" after trimming; an empty
        // value asks nothing.
        const bool exigeSenha =
            shared::LeParametro(m_conexao, QStringLiteral("CONSIGNADO-SENHA_DEVOLUCAO")).trimmed() == QLatin1String("S");
        // senhaSupervisor, when filled in, takes the place of the supervisor dialog; otherwise the
        // dialog is called with the logged employee's code.
        std::function<bool()> senha = senhaSupervisor;
        if (!senha)
            senha = [] {
                return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
            };
        // On refusal the items are dropped and OK and the reader are disabled. The document
        // remains chosen, so it is these steps that hold the return back until another choice or
        // search.
        if (exigeSenha && !senha()) {
            btngravar->setEnabled(false);
            btnLeitorDevolver->setEnabled(false);
            m_itens.clear();
            m_visiveis.clear();
            MostraItens();
            shared::MostraMensagem(QStringLiteral("Nota informada é de uma venda consignada. Para efetuar a "
                                                  "devolução, somente com senha do supervisor/gerente."),
                                   platform::MessageKind::Information);
            return;
        }
    }
    // A remittance's return leaves the box as it stands; an ordinary return starts whole, a
    // partial one unticked.
    if (!m_retorno)
        chbxDevolucaoTotal->setChecked(!m_devolucaoParcial);
    // setChecked emits toggled only on a change. If the box already had this value, the new items
    // would not be filled by DevolveTudo, so the handler is called by hand; running twice after a
    // change gives the same result.
    chbxDevolucaoTotalClick(chbxDevolucaoTotal->isChecked());
    // Needed for the unticked case, since the handler redraws the grid only when the box is
    // ticked.
    MostraItens();
    if (std::all_of(m_itens.begin(), m_itens.end(),
                    [](const TItemDevolucao &i) { return i.QTD_ORIGINAL <= Currency(); })) {
        shared::MostraMensagem(
            QStringLiteral("Todos os itens do Cupom Fiscal/Nota Fiscal já foram devolvidos."),
            platform::MessageKind::Warning);
        // The number is selected whole, so the next one typed replaces it.
        maskPesquisa->setFocus();
        maskPesquisa->selectAll();
    }
}

// Row r shows m_itens[m_visiveis[r]]: with m_visiveis {4, 7}, row 1 is item 7. Both vectors must
// agree before the call, so whoever replaces m_itens has to rebuild or empty m_visiveis too.
void TFormNFCompra_Pesquisa_Devolucao::MostraItens()
{
    // Filling the cells emits cellChanged; the flag keeps QuantidadeEditada from reading the fill
    // as typing and redrawing without end.
    m_preenchendo = true;
    grdItens->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const auto &i = m_itens[size_t(m_visiveis[size_t(r)])];
        const QStringList textos{QString::number(i.ID_IDENTIFICADOR), i.DESC_GRADE, quantidade(i.QTD_ITEM),
                                 quantidade(i.QTD_DEVOLVIDA), quantidade(i.QTD_DISPONIVEL)};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = new QTableWidgetItem(textos[k]);
            // Only the quantity to return is typed, and not for an item with nothing left or kept by serial.
            const bool editavel = k == 4 && i.QTD_ORIGINAL > Currency() && !i.grade_serie;
            item->setFlags(editavel ? (Qt::ItemIsEnabled | Qt::ItemIsEditable) : Qt::ItemIsEnabled);
            if (k >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A grey cell marks an item that will not come back with the quantities as they stand.
            if (k == 4)
                item->setBackground(i.QTD_DISPONIVEL == Currency() ? QColor(Qt::lightGray)
                                                                   : QColor(Qt::white));
            grdItens->setItem(r, k, item);
        }
    }
    m_preenchendo = false;
}

// Text that is no number keeps the previous quantity. A negative or excessive one is accepted here
// and refused by ConfereQuantidades on OK, so the user may pass through a wrong value while
// correcting. The redraw then shows the stored quantity in its usual format.
void TFormNFCompra_Pesquisa_Devolucao::QuantidadeEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != 4 || linha < 0 || linha >= int(m_visiveis.size()))
        return;
    auto &i = m_itens[size_t(m_visiveis[size_t(linha)])];
    Currency valor;
    if (!Currency::tryParse(grdItens->item(linha, coluna)->text().trimmed(), &valor))
        valor = i.QTD_DISPONIVEL;
    i.QTD_DISPONIVEL = valor;
    MostraItens();
}

// Ticking makes every quantity the returnable one and locks the grid. Unticking opens the grid but
// leaves the quantities as they are, for the user to lower.
void TFormNFCompra_Pesquisa_Devolucao::chbxDevolucaoTotalClick(bool total)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblItens, grdItens, btnZerarTodos})
        w->setEnabled(!total);
    grdItens->setStyleSheet(total ? QStringLiteral("QTableWidget { background-color: #818181; }")
                                  : QString());
    // Reparcelar makes sense only with a whole return of a consigned sale. The box is also
    // unticked when it goes off, because Reparcelar() reads its tick and not whether it is
    // enabled.
    chbxReparcelar->setEnabled(total && m_consignado.existe);
    if (!total)
        chbxReparcelar->setChecked(false);
    if (total) {
        DevolveTudo(m_itens);
        MostraItens();
        btngravar->setFocus();
    } else {
        grdItens->setFocus();
    }
}

void TFormNFCompra_Pesquisa_Devolucao::btnZerarTodosClick()
{
    // Works over m_itens, so items hidden by the filter are zeroed as well.
    ZeraQuantidades(m_itens);
    MostraItens();
    btngravar->setFocus();
}

// Changes only which rows are seen; quantities typed on rows that disappear stay in m_itens and
// still count on OK.
void TFormNFCompra_Pesquisa_Devolucao::SpeedButtonProcuraClick()
{
    m_visiveis = FiltraItens(m_itens, MaskEditPesquisaItens->text());
    MostraItens();
}

void TFormNFCompra_Pesquisa_Devolucao::btnGravarClick()
{
    // one use of the purchase's return feature (module 6)
    shared::RegistraUsoRecurso(6, 113);
    if (PageControl->currentIndex() == 1) {
        btnSemVinculoOKClick();
        return;
    }
    // The filter is lifted before the check, which covers every item; otherwise a refusal could
    // concern a row the user cannot see.
    MaskEditPesquisaItens->clear();
    m_visiveis = FiltraItens(m_itens, QString());
    MostraItens();
    bool total = false;
    const QString falha = ConfereQuantidades(m_itens, &total);
    if (!falha.isEmpty()) {
        shared::MostraMensagem(falha, platform::MessageKind::Warning);
        return;
    }
    const TDocumentoVenda *doc = Documento();
    // An item kept by serial that goes back whole without a choice takes all its sold serials: 3
    // returnable, 3 to return and none ticked adds what SeriaisVendidosItem lists. The empty()
    // test also prevents duplicates when OK is pressed again after a refusal further down, since
    // the first press already stored them.
    for (const auto &i : m_itens)
        if (doc && !doc->cupom && i.grade_serie && i.QTD_ORIGINAL > Currency() &&
            i.QTD_DISPONIVEL == i.QTD_ORIGINAL && seriaisDoItem(i).empty())
            for (const auto &sv :
                 SeriaisVendidosItem(m_conexao, doc->ID_NFVENDA, i.ID_ITEM, i.ID_IDENTIFICADOR))
                m_seriais.push_back({sv.ID_SERIAL, sv.ID_IDENTIFICADOR});
    if (m_consignado.existe) {
        // What the customer keeps becomes a new order; the whole consignment comes back with this return.
        const QString recusa = ConfereDevolucaoConsignado(m_consignado, chbxDevolucaoTotal->isChecked() || total);
        if (!recusa.isEmpty()) {
            shared::MostraMensagem(recusa, platform::MessageKind::Warning);
            return;
        }
        // Must come before DevolveTudo. With 10 returnable and 4 typed, the new order is worked
        // out while the 4 is still there; afterwards the item reads 10 and what the customer keeps
        // could no longer be told.
        m_novoPedido = purchase_returns::ItensNovoPedido(m_itens, Reparcelar());
        // The signal is blocked so that the tick does not run chbxDevolucaoTotalClick, with its
        // focus change, while the window is closing; DevolveTudo is therefore called directly.
        const QSignalBlocker b(chbxDevolucaoTotal);
        chbxDevolucaoTotal->setChecked(true);
        DevolveTudo(m_itens);
    } else if (total && !chbxDevolucaoTotal->isChecked()) {
        const QSignalBlocker b(chbxDevolucaoTotal);
        chbxDevolucaoTotal->setChecked(true);
    }
    // The same letters that mark the kind in TB_NFC_ITEM_DEVOLUCAO: "C" for coupon items, "V" for
    // invoice items.
    ctipo_origem = Documento() && Documento()->cupom ? QStringLiteral("C") : QStringLiteral("V");
    accept();
}

// Turns the grid's current row into an index of m_itens, or -1 when there is none. The result is
// good until the items are loaded again.
int TFormNFCompra_Pesquisa_Devolucao::itemAtual() const
{
    const int r = grdItens->currentRow();
    return r >= 0 && r < int(m_visiveis.size()) ? m_visiveis[size_t(r)] : -1;
}

// m_seriais keeps serials without their sale line, so the line's sold serials are read again and
// crossed with it; that tells apart two lines of the same product. Each call queries the database.
// A coupon, or no document chosen, gives an empty list.
std::vector<int> TFormNFCompra_Pesquisa_Devolucao::seriaisDoItem(const TItemDevolucao &i) const
{
    const TDocumentoVenda *doc = Documento();
    std::vector<int> r;
    if (!doc || doc->cupom)
        return r;
    for (const auto &sv : SeriaisVendidosItem(m_conexao, doc->ID_NFVENDA, i.ID_ITEM, i.ID_IDENTIFICADOR))
        for (const auto &e : m_seriais)
            if (e.ID_SERIAL == sv.ID_SERIAL && e.ID_IDENTIFICADOR == sv.ID_IDENTIFICADOR)
                r.push_back(e.ID_SERIAL);
    return r;
}

void TFormNFCompra_Pesquisa_Devolucao::AjustaBotaoSeriais()
{
    const int n = itemAtual();
    const bool serie = n >= 0 && m_itens[size_t(n)].grade_serie && Documento() && !Documento()->cupom;
    // Hidden for items not kept by serial and for coupons; visible but disabled while "Devolução
    // total" is ticked, since the whole item then goes back.
    btnSeriais->setVisible(serie);
    btnSeriais->setEnabled(serie && !chbxDevolucaoTotal->isChecked());
}

void TFormNFCompra_Pesquisa_Devolucao::btnSeriaisClick()
{
    const int n = itemAtual();
    const TDocumentoVenda *doc = Documento();
    if (n < 0 || !doc || doc->cupom)
        return;
    auto &item = m_itens[size_t(n)];
    const auto vendidos =
        SeriaisVendidosItem(m_conexao, doc->ID_NFVENDA, item.ID_ITEM, item.ID_IDENTIFICADOR);
    sale_imports::TfrmSeriais_devolucao d(this);
    d.addSeriais(vendidos, seriaisDoItem(item));
    // executaDialogo, when filled in, runs the dialog in place of exec(). Leaving without
    // accepting keeps the earlier choice and the quantity.
    if ((executaDialogo ? executaDialogo(d) : d.exec()) != QDialog::Accepted)
        return;
    const std::vector<int> marcados = d.Marcados();
    // The item's earlier choice is replaced by the ticked serials.
    std::erase_if(m_seriais, [&](const TSerialEscolhido &e) {
        return std::any_of(vendidos.begin(), vendidos.end(), [&](const sale_imports::TSerialDevolucao &sv) {
            return sv.ID_SERIAL == e.ID_SERIAL && sv.ID_IDENTIFICADOR == e.ID_IDENTIFICADOR;
        });
    });
    for (int id : marcados)
        m_seriais.push_back({id, item.ID_IDENTIFICADOR});
    // For an item kept by serial the quantity is the count of ticks, as its cell cannot be typed:
    // 2 ticked gives 2, none gives 0.
    item.QTD_DISPONIVEL = Currency(int(marcados.size()));
    MostraItens();
}

} // namespace tavil::backoffice::purchase_returns

namespace tavil::backoffice::purchase_returns {

// Tests the consignment as well as the tick, so an ordinary sale answers false whatever the hidden
// box holds.
bool TFormNFCompra_Pesquisa_Devolucao::Reparcelar() const
{
    return m_consignado.existe && chbxReparcelar->isChecked();
}

void TFormNFCompra_Pesquisa_Devolucao::DefineVinculosManuais(std::vector<TVinculoManualCompra> vinculos)
{
    painelSemVinculo->DefineVinculos(std::move(vinculos));
}

// The reference points into the panel and is valid while this dialog lives; a caller that needs
// the links longer has to copy them.
const std::vector<TVinculoManualCompra> &TFormNFCompra_Pesquisa_Devolucao::VinculosManuais() const
{
    return painelSemVinculo->Vinculos();
}

// Reached from the panel's own button and from btnGravarClick on tab 1. If Posta() refuses, the
// window stays open. m_semVinculo is set before accept(), so it is ready when the caller resumes.
void TFormNFCompra_Pesquisa_Devolucao::btnSemVinculoOKClick()
{
    if (!painelSemVinculo->Posta())
        return;
    m_semVinculo = true;
    accept();
}

// Cancelar, Escape and the window's close button all come through this override, so an edit
// pending in the panel is cancelled before the dialog closes.
void TFormNFCompra_Pesquisa_Devolucao::reject()
{
    painelSemVinculo->CancelaEdicao();
    QDialog::reject();
}

// The reader works on a copy of the items, so cancelling it leaves the quantities typed here
// untouched.
void TFormNFCompra_Pesquisa_Devolucao::btnLeitorDevolverClick()
{
    if (!Documento() || m_itens.empty())
        return;
    TForm_DevolucaoPesquisaLeitor leitor(m_itens, this);
    if ((executaDialogo ? executaDialogo(leitor) : leitor.exec()) != QDialog::Accepted)
        return;
    bool parcial = false;
    for (auto &i : m_itens) {
        // Accepting overwrites the quantity of each item with what was read for its ID_ITEM. One
        // item with 5 returnable and 3 read is enough to make the return partial.
        const Currency lida = leitor.Leitura().QuantidadeLida(i.ID_ITEM);
        if (lida < i.QTD_ORIGINAL)
            parcial = true;
        i.QTD_DISPONIVEL = lida;
    }
    if (parcial && chbxDevolucaoTotal->isChecked()) {
        // Does by hand what chbxDevolucaoTotalClick(false) does, except for moving the focus to
        // the grid; a change in that method has to be repeated here. With no item short, the box
        // keeps its tick.
        const QSignalBlocker b(chbxDevolucaoTotal);
        chbxDevolucaoTotal->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{lblItens, grdItens, btnZerarTodos})
            w->setEnabled(true);
        grdItens->setStyleSheet(QString());
        chbxReparcelar->setChecked(false);
        chbxReparcelar->setEnabled(false);
    }
    MostraItens();
    // The blocked signal would have refreshed this button, so it is called directly.
    AjustaBotaoSeriais();
}

} // namespace tavil::backoffice::purchase_returns
