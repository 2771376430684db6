/*
 * Lets the user choose one of a product's compositions for a sale line, strike out components and
 * enter the serials or lots that production needs. The rows stay in the shared TDMComposicao; the
 * list is a filtered view rebuilt from them, and a list row finds its component again through the
 * id kept in Qt::UserRole. FormShow has to run before the dialog is shown, because it fills the
 * list, works out cQtdProduzir and sets the flag that showEvent reads. btnOkClick checks the
 * entries and stores the chosen composition before closing, and done then drops this line's
 * entries for the others.
 */
#include "backoffice/documents/lines/ui/form_composicao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/consultas_item.h"
#include "backoffice/documents/lines/ui/composition_detail_dialogs.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::items {

using platform::MessageKind;

// Builds and connects the widgets but loads no rows. The data module is held by reference, so it
// must outlive the dialog.
TFComposicao::TFComposicao(QWidget *parent, TDMComposicao &dm, int AIDNFVItem, int ANumItem,
                           int AIDIdentificador, platform::Currency AQtd_Item)
    : QDialog(parent), m_dm(dm), FIDNFVItem(AIDNFVItem), FNumItem(ANumItem),
      FIDIdentificador(AIDIdentificador), FQtd_Item(AQtd_Item)
{
    setObjectName(QStringLiteral("FComposicao"));
    setWindowTitle(QStringLiteral("Composição do item"));
    auto *raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Confirme a composição que você deseja para o item"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    raiz->addWidget(lblTitulo);
    cbItemComposto = new QComboBox(this);
    cbItemComposto->setObjectName(QStringLiteral("cbItemComposto"));
    raiz->addWidget(cbItemComposto);
    auto *meio = new QHBoxLayout;
    DBCtrlGrid1 = new QListWidget(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    meio->addWidget(DBCtrlGrid1);
    btnExcluiComposicao = new QPushButton(QStringLiteral("Remover / restaurar"), this);
    btnExcluiComposicao->setObjectName(QStringLiteral("btnExcluiComposicao"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnExcluiComposicao);
    btnAdicionar = new QPushButton(QStringLiteral("+"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    // Stays hidden and disabled until AposMover finds a current component that takes serials or
    // lots.
    btnAdicionar->setVisible(false);
    btnAdicionar->setEnabled(false);
    botoes->addWidget(btnAdicionar);
    botoes->addStretch();
    meio->addLayout(botoes);
    raiz->addLayout(meio);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    raiz->addWidget(lblInfo);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnOk = new QPushButton(QStringLiteral("Gravar"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnSair = new QPushButton(QStringLiteral("Cancelar"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    rodape->addWidget(btnOk);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    setFixedSize(460, 360);
    connect(btnExcluiComposicao, &QPushButton::clicked, this, [this] { btnExcluiComposicaoClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbItemComposto, &QComboBox::currentIndexChanged, this, [this] { FiltraComposicaoEscolhida(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(DBCtrlGrid1, &QListWidget::currentRowChanged, this, [this] { AposMover(); });
}

void TFComposicao::FormShow()
{
    // Signals are blocked while the box is filled, otherwise the first addItem would already
    // redraw the list, before the removed components are marked and cQtdProduzir is known.
    cbItemComposto->blockSignals(true);
    cbItemComposto->clear();
    int selecionado = 0;
    for (const TComponente &c : m_dm.cdsComposicao) {
        // cdsComposicao has one row per component, so a composition's description comes up
        // repeatedly; it enters the box once, with the id of the first row that carries it.
        if (cbItemComposto->findText(c.descComposicao) < 0) {
            cbItemComposto->addItem(c.descComposicao, c.idComposicao);
            if (c.idComposicao == m_dm.iIDComposicao_Selecionada)
                selecionado = cbItemComposto->count() - 1;
        }
    }
    // Falls back to the first composition when the one selected earlier is not among the rows.
    cbItemComposto->setCurrentIndex(selecionado);
    cbItemComposto->blockSignals(false);
    // the components removed: a saved line's as recorded, a new line's as the invoice holds them
    QSet<int> removidos;
    if (FIDNFVItem >= 1) {
        removidos = TConsultasItem(m_dm.conexao()).ComponentesRemovidos(FIDNFVItem);
    } else {
        for (const TItemModificado &m : m_dm.cdsItemModificado)
            if (m.numItem == FNumItem && m.situacao == QLatin1String("R"))
                removidos.insert(m.idIdentif);
    }
    // Only marks removals: a component absent from the set keeps the status it came with and is
    // not put back to 1.
    for (TComponente &c : m_dm.cdsComposicao)
        if (removidos.contains(c.idIdentificador))
            c.status = 0;
    // btnOkClick multiplies this quantity by each component's own, and btnAdicionarClick hands it
    // to the serial and lot dialogs.
    cQtdProduzir = m_dm.getQtd_Produzir(FIDIdentificador, FNumItem, FQtd_Item);
    // Called by hand because the box's signals were blocked when its index was set.
    FiltraComposicaoEscolhida();
    if (cQtdProduzir <= platform::Currency()) {
        shared::MostraMensagem(QStringLiteral("Não há necessidade de produzir o produto."),
                               MessageKind::Information);
        btnOk->setEnabled(false);
        btnAdicionar->setEnabled(false);
        DBCtrlGrid1->setEnabled(false);
        btnExcluiComposicao->setVisible(false);
        lblInfo->setVisible(false);
        // The dialog is not on screen yet, so closing is left to showEvent through this flag.
        m_nadaAProduzir = true;
        return;
    }
    if (cbItemComposto->count() < 2)
        DBCtrlGrid1->setFocus();
    else
        cbItemComposto->setFocus();
}

void TFComposicao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Queued so that the reject runs from the event loop, after the show event has been handled,
    // and not in the middle of it.
    if (m_nadaAProduzir)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFComposicao::keyPressEvent(QKeyEvent *evento)
{
    // F3 does the same as "Gravar" and stops here; other keys, such as Esc, keep the standard
    // QDialog handling.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Both accept and reject end here. On a cancel iIDComposicao_Selecionada still holds the earlier
// choice, so lots and serials typed for another composition are discarded. Entries of other line
// numbers are not touched.
void TFComposicao::done(int resultado)
{
    const int escolhida = m_dm.iIDComposicao_Selecionada;
    std::erase_if(m_dm.cdsLotes,
                  [&](const TLoteComp &l) { return l.numItem == FNumItem && l.idComposicao != escolhida; });
    std::erase_if(m_dm.cdsSeriais,
                  [&](const TSerialComp &s) { return s.numItem == FNumItem && s.idComposicao != escolhida; });
    QDialog::done(resultado);
}

void TFComposicao::FiltraComposicaoEscolhida()
{
    Redesenha();
}

void TFComposicao::Redesenha()
{
    // Read before clear(), which loses the current row.
    const int atual = DBCtrlGrid1->currentRow();
    DBCtrlGrid1->clear();
    // With fewer than two descriptions there is nothing to choose between, so no row is filtered
    // out. ComponenteAtual, btnExcluiComposicaoClick and btnOkClick apply the same rule and must
    // stay in step with it.
    const bool filtra = cbItemComposto->count() >= 2;
    for (const TComponente &c : m_dm.cdsComposicao) {
        if (filtra && c.descComposicao != cbItemComposto->currentText())
            continue;
        auto *item = new QListWidgetItem(c.descricao, DBCtrlGrid1);
        // The filter makes list positions differ from positions in cdsComposicao, so the id, not
        // the row number, leads back to the component.
        item->setData(Qt::UserRole, c.idIdentificador);
        QFont f = item->font();
        f.setStrikeOut(c.status == 0);
        item->setFont(f);
    }
    // Keeps the user's place where it still exists: row 3 of 5 stays row 3, but if the new
    // composition has 2 rows the first one becomes current.
    DBCtrlGrid1->setCurrentRow(atual >= 0 && atual < DBCtrlGrid1->count() ? atual : 0);
    // An empty list has no row to move to and may send no signal, so the button and the hint are
    // refreshed explicitly.
    AposMover();
}

// Returns a pointer into m_dm.cdsComposicao, or null when no row is current. It is good only while
// that list keeps its elements in place, so do not store it.
const TComponente *TFComposicao::ComponenteAtual() const
{
    auto *item = DBCtrlGrid1->currentItem();
    if (!item)
        return nullptr;
    // The id alone is not enough, since the same component may belong to several compositions; the
    // description in the box tells them apart.
    for (const TComponente &c : m_dm.cdsComposicao)
        if (c.idIdentificador == item->data(Qt::UserRole).toInt() &&
            (cbItemComposto->count() < 2 || c.descComposicao == cbItemComposto->currentText()))
            return &c;
    return nullptr;
}

void TFComposicao::AposMover()
{
    const TComponente *c = ComponenteAtual();
    QString info, dica;
    // Serials take precedence over lots, and lots are asked for only with baixaLoteNfv "M".
    // btnAdicionarClick and btnOkClick test in the same order; change the three together.
    if (c && c->gradeSerie == QLatin1String("S")) {
        dica = QStringLiteral("Informar seriais");
        info = QStringLiteral("* Informe o(s) serial(is) do produto ") + c->descricao;
    } else if (c && c->controlaLoteVenda == QLatin1String("S") && c->baixaLoteNfv == QLatin1String("M")) {
        dica = QStringLiteral("Informar lotes");
        info = QStringLiteral("* Informe o(s) lote(s) do produto ") + c->descricao;
    }
    // An empty hint doubles as "nothing to enter". The list's own state counts too, because
    // FormShow disables it when there is nothing to produce.
    btnAdicionar->setEnabled(!dica.isEmpty() && DBCtrlGrid1->isEnabled());
    btnAdicionar->setVisible(!dica.isEmpty());
    btnAdicionar->setToolTip(dica);
    lblInfo->setText(info);
}

void TFComposicao::btnAdicionarClick()
{
    const TComponente *c = ComponenteAtual();
    if (!c)
        return;
    if (c->gradeSerie == QLatin1String("S")) {
        TFormSeriasComposicao dlg(this, m_dm, c->idComposicao, c->idIdentificador, FNumItem, cQtdProduzir,
                                  seriaisNota);
        dlg.FormShow();
        dlg.exec();
    } else if (c->controlaLoteVenda == QLatin1String("S") && c->baixaLoteNfv == QLatin1String("M")) {
        TFormLotes dlg(this, m_dm, c->idComposicao, c->idIdentificador, FNumItem, cQtdProduzir);
        dlg.FormShow();
        dlg.exec();
    }
}

void TFComposicao::btnExcluiComposicaoClick()
{
    auto *item = DBCtrlGrid1->currentItem();
    if (!item)
        return;
    for (TComponente &c : m_dm.cdsComposicao) {
        if (c.idIdentificador != item->data(Qt::UserRole).toInt() ||
            (cbItemComposto->count() >= 2 && c.descComposicao != cbItemComposto->currentText()))
            continue;
        // A component marked "S" cannot be toggled; the message is shown and the list is left as
        // drawn.
        if (c.naoAlterar == QLatin1String("S")) {
            shared::tFuncoesComposicao::Msg_NaoAlterar(false);
            return;
        }
        c.status = c.status == 1 ? 0 : 1;
    }
    // Must come last: the redraw clears the list and deletes the row that item points to.
    Redesenha();
}

void TFComposicao::btnOkClick()
{
    bool algum = false;
    int escolhida = 0;
    // First pass: finds the id of the composition on display and whether at least one of its
    // components is still kept.
    for (const TComponente &c : m_dm.cdsComposicao) {
        if (cbItemComposto->count() >= 2 && c.descComposicao != cbItemComposto->currentText())
            continue;
        escolhida = c.idComposicao;
        algum = algum || c.status != 0;
    }
    if (!algum) {
        shared::MostraMensagem(QStringLiteral("Selecione pelo menos um item para a composição."),
                               MessageKind::Information);
        return;
    }
    for (const TComponente &c : m_dm.cdsComposicao) {
        if (c.status == 0 || c.idComposicao != escolhida)
            continue;
        // With 2 per unit and 3 units to produce, 6 are needed; if 4 serials are entered, falta is
        // 2 and the save stops.
        const platform::Currency precisa = c.qtdItem * cQtdProduzir;
        if (c.gradeSerie == QLatin1String("S")) {
            const platform::Currency falta =
                precisa - m_dm.getQtdSel_Seriais(c.idIdentificador, escolhida, FNumItem);
            if (falta > platform::Currency()) {
                // the list stands on the component whose serials are missing
                for (int i = 0; i < DBCtrlGrid1->count(); ++i)
                    if (DBCtrlGrid1->item(i)->data(Qt::UserRole).toInt() == c.idIdentificador)
                        DBCtrlGrid1->setCurrentRow(i);
                shared::MostraMensagem(
                    QStringLiteral("É necessário informar %1 serial(is) para o produto %2 - %3")
                        .arg(QString::number(falta.toDouble()), QString::number(c.idIdentificador),
                             c.descricao),
                    MessageKind::Information);
                return;
            }
        } else if (c.controlaLoteVenda == QLatin1String("S") && c.baixaLoteNfv == QLatin1String("M")) {
            const platform::Currency informado = m_dm.getQtdSel_Lote(c.idIdentificador, escolhida, FNumItem);
            // Lots must match exactly, so with 6 needed both 5 and 7 are refused, while the serial
            // check above stops only on a shortage.
            if (informado != precisa) {
                shared::MostraMensagem(
                    QStringLiteral(
                        "A quantidade necessária para produção é %1 e a quantidade total de lotes "
                        "informada é %2.\r\rAjuste a quantidade de lotes informada para o produto %3 - %4.")
                        .arg(QString::number(precisa.toDouble()), QString::number(informado.toDouble()),
                             QString::number(c.idIdentificador), c.descricao),
                    MessageKind::Information);
                return;
            }
        }
    }
    // Stored only once every check has passed, and before accept(), because done reads it to
    // decide which lots and serials survive.
    m_dm.iIDComposicao_Selecionada = escolhida;
    Cancelou = false;
    accept();
}

} // namespace tavil::backoffice::items
