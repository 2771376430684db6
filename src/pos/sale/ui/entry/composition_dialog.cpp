/*
 * Lets the cashier settle which composition and which components make up a composed item, then has
 * the production order recorded. Verifica_Composicao drives it: it loads a TComposicaoVenda, lets
 * Prepara decide whether the window is needed, and creates the order once bCancelou has been
 * cleared. The window keeps no copy of the components: preenche redraws the grid from the model,
 * and the buttons change the model through the row indexes in m_visiveis. Lots and serials are
 * chosen in their own pickers and reach the model when those are accepted.
 */
#include "pos/sale/ui/entry/composition_dialog.h"

#include "pos/sale/ui/entry/dialog_keys.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/ui/entry/lot_picker.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

void Informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, const QRect &onde)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setGeometry(onde);
    return b;
}

// Dividing the scaled raw value by the scale drops the fraction, and multiplying restores the
// scale: 2.75 becomes 2. It cuts and does not round.
Currency ParteInteira(Currency c)
{
    return Currency::fromRaw(c.raw() / Currency::Scale * Currency::Scale);
}

// A wait popup showing when the dialog comes up is hidden while the cashier works in it and shown again
// when it closes.
class TAguardeEscondido
{
public:
    TAguardeEscondido()
    {
        // Only a popup visible at this moment is remembered, so the destructor does not bring up
        // one that was already hidden.
        for (QPointer<shared::TFormAguarde> *p :
             {&shared::uFuncoesKv::FormAguarde, &shared::KvFuncoes30::FormAguarde})
            if (*p && (*p)->isVisible()) {
                m_escondidos.push_back(*p);
                (*p)->hide();
            }
    }
    ~TAguardeEscondido()
    {
        // A popup may be destroyed while the dialog is open; its QPointer is then null and is
        // skipped.
        for (const QPointer<shared::TFormAguarde> &p : m_escondidos)
            if (p)
                p->show();
    }
    // A copy would show the popups again when it was destroyed, possibly with the dialog still
    // open.
    TAguardeEscondido(const TAguardeEscondido &) = delete;
    TAguardeEscondido &operator=(const TAguardeEscondido &) = delete;

private:
    std::vector<QPointer<shared::TFormAguarde>> m_escondidos;
};

} // namespace

// Builds the controls only: the combo and the grid stay empty until Prepara runs. Both the
// connection and the model are held by reference and must outlive the window.
TFComposicao::TFComposicao(platform::db::Connection &conexao, TComposicaoVenda &composicao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), m_comp(composicao)
{
    setObjectName(QStringLiteral("FComposicao"));
    setWindowTitle(QStringLiteral("Composição do item"));
    resize(640, 460);
    auto *titulo = new QLabel(QStringLiteral("Confirme a composição que você deseja para o item"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setGeometry(20, 48, 600, 24);
    cbItemComposto = new QComboBox(this);
    cbItemComposto->setObjectName(QStringLiteral("cbItemComposto"));
    cbItemComposto->setGeometry(20, 78, 400, 30);
    Label1 = new QLabel(QStringLiteral("Qtde a produzir: ") +
                            platform::FormatFloat(QStringLiteral(",#0.00"), m_comp.qtdeProduzir()),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(430, 78, 190, 30);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(20, 116, 560, 270);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(1, 120);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);
    btnSeriaisItens = Botao(this, "btnSeriaisItens", QStringLiteral("Seriais"), QStringLiteral("Inserir Seriais"),
                            QRect(586, 116, 48, 40));
    btnLoteItens = Botao(this, "btnLoteItens", QStringLiteral("Lote"), QStringLiteral("Inserir Lotes"),
                         QRect(586, 162, 48, 40));
    btnLoteItens->setIcon(QIcon::fromTheme(QStringLiteral("list-add"),
                                           style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
    btnExcluiComposicao = Botao(this, "btnExcluiComposicao", QString(), QStringLiteral("Excluir / incluir o item"),
                                QRect(586, 208, 48, 40));
    btnExcluiComposicao->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"),
                                                  style()->standardIcon(QStyle::SP_TrashIcon)));
    BotoesNoRodape(*this, btnOk, btnSair);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnExcluiComposicao, &QPushButton::clicked, this, [this] { btnExcluiComposicaoClick(); });
    connect(btnSeriaisItens, &QPushButton::clicked, this, [this] { btnSeriaisItensClick(); });
    connect(btnLoteItens, &QPushButton::clicked, this, [this] { btnLoteItensClick(); });
    // Reacts only when there is a real choice and the name differs from the one already chosen, so
    // selecting the current composition again does not reload it.
    connect(cbItemComposto, &QComboBox::currentTextChanged, this, [this](const QString &nome) {
        if (m_comp.Composicoes().size() >= 2 && m_comp.composicaoEscolhida() != nome) {
            m_comp.Escolhe(nome);
            preenche();
        }
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { aoMudarLinha(); });
}

bool TFComposicao::Prepara()
{
    const QStringList nomes = m_comp.Composicoes();
    {
        // Adding names to an empty combo selects the first and emits currentTextChanged. The
        // blocker keeps that handler out, and the choice is made once, explicitly, below.
        const QSignalBlocker bloqueio(cbItemComposto);
        cbItemComposto->addItems(nomes);
        cbItemComposto->setCurrentIndex(0);
    }
    // With no names, value(0) gives an empty string where indexing would fail.
    m_comp.Escolhe(nomes.value(0));
    preenche();
    // Several compositions need the cashier's choice, so the window opens even if the silent check
    // would pass.
    if (nomes.size() > 1)
        bForcarAbrirTela = true;
    // A forced opening is withdrawn when the single composition has nothing that may be changed.
    // The cashier gets a message instead, and the window still opens if the check below fails.
    if (bForcarAbrirTela && nomes.size() == 1 && m_comp.TodasNaoAlterar()) {
        shared::tFuncoesComposicao::Msg_NaoAlterar(m_comp.Valida(false));
        bForcarAbrirTela = false;
    }
    // Counts as confirmed without being shown: clearing bCancelou lets Verifica_Composicao go
    // straight on to the order.
    if (!bForcarAbrirTela && m_comp.Valida(false)) {
        bCancelou = false;
        return false;
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    if (nomes.size() > 1)
        cbItemComposto->setFocus();
    else
        DBGrid1->setFocus();
    return true;
}

void TFComposicao::preenche()
{
    // Maps each grid row to its index in the model's linhas, so it has to be renewed together with
    // the grid. With {0, 2, 5}, grid row 1 is linhas[2].
    m_visiveis = m_comp.Visiveis();
    // Read before the row count changes, so the cashier stays on the same row after a redraw. It
    // is limited to the last row further down: row 4 with three rows left becomes row 2.
    const int atual = std::max(0, DBGrid1->currentRow());
    // Keeps aoMudarLinha from running on a half-filled grid; for that reason it is called by hand
    // at the end.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(m_visiveis.size()));
    for (int i = 0; i < int(m_visiveis.size()); ++i) {
        const TLinhaComposicao &l = m_comp.linhas.at(m_visiveis[i]);
        const QStringList textos{l.descEstoque, platform::FormatFloat(QStringLiteral(",#0.00"), l.qtdUso)};
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            QFont fonte = item->font();
            // A component with status 0 is struck out, and one that is short for the quantity to
            // produce is shown in red. The two marks are independent and can appear together.
            fonte.setStrikeOut(l.status == 0);
            item->setFont(fonte);
            if (l.falta(m_comp.qtdeProduzir()))
                item->setForeground(Qt::red);
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, item);
        }
    }
    if (!m_visiveis.empty())
        DBGrid1->setCurrentCell(std::min(atual, int(m_visiveis.size()) - 1), 0);
    aoMudarLinha();
}

int TFComposicao::linhaAtual() const
{
    // The grid's row is checked against m_visiveis because it is -1 when no cell is current.
    // Callers must test for -1 before indexing linhas.
    const int linha = DBGrid1->currentRow();
    return linha >= 0 && linha < int(m_visiveis.size()) ? m_visiveis[linha] : -1;
}

void TFComposicao::aoMudarLinha()
{
    const int linha = linhaAtual();
    const bool lote = linha >= 0 && m_comp.linhas[linha].controlaLoteVenda == QLatin1String("S");
    const bool serial = linha >= 0 && m_comp.linhas[linha].gradeSerie == QLatin1String("S");
    // The buttons stay enabled and only lose the keyboard focus, so Enter and Tab pass over them.
    // A mouse click still works, and the click handler then explains why the product has no lots
    // or serials to choose.
    btnLoteItens->setFocusPolicy(lote ? Qt::StrongFocus : Qt::NoFocus);
    btnSeriaisItens->setFocusPolicy(serial ? Qt::StrongFocus : Qt::NoFocus);
}

void TFComposicao::btnExcluiComposicaoClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // The grid is redrawn only when the model reports that the status changed.
    if (m_comp.AlternaStatus(linha))
        preenche();
}

void TFComposicao::btnSeriaisItensClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    TLinhaComposicao &l = m_comp.linhas[linha];
    if (l.gradeSerie != QLatin1String("S")) {
        Informa(QStringLiteral("Produto não é controlado por seriais."));
        return;
    }
    m_comp.IdItemComp(linha);
    // A serial stands for a whole unit, so 2.5 is cut to 2. The new quantity is stored in the
    // component and redrawn before the picker opens, and it remains even if the picker is then
    // cancelled.
    const Currency inteira = ParteInteira(l.qtdUso);
    if (inteira != l.qtdUso) {
        Informa(QStringLiteral("Quantidade fracionada não permitida para itens controlados por serial.\r\n"
                               "A quantidade será alterada para ") +
                platform::CurrToStr(inteira) + QStringLiteral("."));
        l.qtdUso = inteira;
        preenche();
    }
    TFormSeriais janela(m_conexao, SeriaisDisponiveis(m_conexao, l.idIdentificador), l.idIdentificador,
                        l.descEstoque, itensVenda.Seriais(), this);
    // The serials already chosen for this component are marked again, so reopening the picker
    // continues from the earlier choice.
    janela.MarcaSeriais(m_comp.SeriaisDe(linha));
    janela.cQtde_Marcar = inteira;
    if (executaModal(janela) != QDialog::Accepted)
        return;
    // The component's serials are replaced only past this point; a cancelled picker leaves them
    // alone.
    QList<int> ids;
    for (const QString &id : janela.getIDSeriais_Marcados())
        ids << id.toInt();
    m_comp.DefineSeriais(linha, ids);
}

void TFComposicao::btnLoteItensClick()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    const TLinhaComposicao &l = m_comp.linhas[linha];
    if (l.controlaLoteVenda != QLatin1String("S")) {
        Informa(QStringLiteral("Produto não é controlado por lote."));
        return;
    }
    m_comp.IdItemComp(linha);
    // The picker reads and writes this local dataset, so the model is untouched until DefineLotes
    // at the end.
    platform::dataset::ClientDataSet lotes;
    CriaLotesTemp(lotes);
    m_comp.CarregaLotesDisponiveis(linha, lotes);
    lotes.first();
    TfrmBaixaLote janela(m_conexao, lotes, itensVenda, l.idIdentificador, this);
    // These settings must be in place before the window is shown, because the picker fills its
    // rows in showEvent. A positive cQtd also makes it refuse any total other than the component's
    // quantity.
    janela.cQtd = l.qtdUso;
    janela.bApenasComSaldo = true;
    janela.MarcaLotes(m_comp.LotesDe(linha));
    // fechaSozinho is set by the picker's constructor, so it is tested first and the window is
    // then never run.
    if (janela.fechaSozinho || executaModal(janela) != QDialog::Accepted)
        return;
    std::vector<shared::TLoteBaixaItem> escolhidos;
    // Passes on every record of the dataset, including lots whose quantity to write off is zero.
    for (lotes.first(); !lotes.eof(); lotes.next())
        escolhidos.push_back({int(lotes.fieldByName(QStringLiteral("ID_LOTE")).asInteger()),
                              lotes.fieldByName(QStringLiteral("QTD_BAIXA")).asCurrency(), 0});
    m_comp.DefineLotes(linha, escolhidos);
}

void TFComposicao::btnOkClick()
{
    // Stops a second F3 or click from confirming again if it is delivered while the first is still
    // being checked, for example from a message's own event loop.
    if (m_confirmando || !btnOk->isEnabled())
        return;
    m_confirmando = true;
    btnOk->setEnabled(false);
    // The combo's text is applied once more so that the check runs on the composition shown on
    // screen.
    m_comp.Escolhe(cbItemComposto->currentText());
    preenche();
    // Only a passed check clears bCancelou and closes the window. Otherwise it stays open with the
    // focus on the grid, so the components can be corrected.
    if (m_comp.Valida(true)) {
        bCancelou = false;
        accept();
    } else {
        DBGrid1->setFocus();
    }
    btnOk->setEnabled(true);
    m_confirmando = false;
}

void TFComposicao::keyPressEvent(QKeyEvent *evento)
{
    // F3 and ESC are taken first; Enter then acts like Tab, and the remaining keys go to the base
    // form.
    if (TeclaDeBotoes(evento, [this] { btnOkClick(); }, [this] { reject(); }))
        return;
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

TStatus_Composicao TFComposicao::Verifica_Composicao(platform::db::Connection &conexao, int iid_identificador,
                                                     Currency cQtdeProduzir, bool bForcarAbrirTela,
                                                     int &AId_Comp_Producao,
                                                     const std::function<int(QDialog &)> &executaModal,
                                                     QWidget *parent, const TItensVendaAberta &itensVenda)
{
    // Cleared first, so each return without an order leaves the caller with 0.
    AId_Comp_Producao = 0;
    TComposicaoVenda composicao(conexao, iid_identificador, cQtdeProduzir);
    if (!composicao.Le())
        return TStatus_Composicao::stComp_NaoTem;
    TFComposicao janela(conexao, composicao, parent);
    janela.executaModal = executaModal;
    janela.bForcarAbrirTela = bForcarAbrirTela;
    janela.itensVenda = itensVenda;
    if (janela.Prepara()) {
        // Lives only for this block, so the wait popup is back before the order is recorded.
        const TAguardeEscondido aguarde;
        // The modal result is not needed: bCancelou tells the outcome, both here and when Prepara
        // skipped the window.
        janela.executaModal(janela);
    }
    if (janela.bCancelou)
        return TStatus_Composicao::stComp_NaoRealizada;
    bool ok = false;
    // A failure while recording is shown to the cashier and leaves ok false, so the caller gets
    // stComp_NaoRealizada and id 0 and not the exception.
    try {
        ok = composicao.CriarOrdemComposicao(janela.linhaAtual(), janela.ID_Comp_Producao);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Encontramos um erro na gravação da tabela de composição. \r\n") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Error);
    }
    AId_Comp_Producao = ok ? janela.ID_Comp_Producao : 0;
    return ok ? TStatus_Composicao::stComp_Realizada : TStatus_Composicao::stComp_NaoRealizada;
}

} // namespace tavil::pos
