/*
 * Builds the billing controls of the purchase window and turns clicks, list choices, focus changes
 * and keys into calls on m_faturamento, which holds the billing state. Most handlers run the same
 * cycle: change the state first, then call Atualiza, which refills the selectors from it, so the
 * widgets are a view and not the source of truth. The instalments grid works on CDSCONTA_PAGAR
 * directly, with its cell edits going through editorFatura. Two opposite flags decide whether the
 * payments grid or the instalment selectors are shown. The cost-centre dialog works on a copy of
 * cdsCC that is written back when it closes.
 */
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "platform/dataset/field.h"
#include "shared/routines/finance/ui/centro_custos_form.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::GridColumn;

namespace {

const QString kSemCentros = QStringLiteral("O plano de contas selecionado não possui centro de custos.");
const QString kItensSemPlano = QStringLiteral("Alguns itens possuem plano de contas e outro(s) não.\r\nPara "
                                              "fazer o rateio corretamente, todos os itens "
                                              "devem possuir plano de contas, verifique.");

// Selects the entry whose data is `id`, or entry 0 when there is none. Atualiza puts a blank entry
// first in the lists it fills here, so an unknown id shows as blank: with 0, 3 and 5 in the list,
// an id of 7 gives findData -1 and selects the blank.
void Seleciona(QComboBox *lista, int id)
{
    const int i = lista->findData(id);
    lista->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

TSecaoFaturamentoNFCompra::TSecaoFaturamentoNFCompra(const TContextoParteNFCompra &contexto,
                                                     purchase::TFaturamentoNFCompra &faturamento,
                                                     QWidget *corpo)
    : TParteNFCompra(contexto), m_faturamento(faturamento)
{
    Monta(corpo);
}

// Runs once, from the constructor. The widgets belong to `c`, or to a child of it, while the data
// sources belong to the section. The object names matter beyond styling, since the `foca` hook set
// at the end finds its target by name.
void TSecaoFaturamentoNFCompra::Monta(QWidget *c)
{
    c->resize(kLargura - 4, kAberta - 20);
    DBGridPagamentos = new platform::ui::DBGrid(c);
    DBGridPagamentos->setObjectName(QStringLiteral("DBGridPagamentos"));
    auto *dsPagamentos = new platform::dataset::DataSource(this);
    dsPagamentos->setDataSet(&m_dados.cdsPagamentos());
    DBGridPagamentos->setDataSource(dsPagamentos);
    DBGridPagamentos->setColumns(
        {GridColumn{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Pagamento"), 220},
         GridColumn{QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90}});
    // Takes the same place as PanelParcelas below, because the two are alternatives. MostraSecao
    // decides which of them is visible.
    DBGridPagamentos->setGeometry(4, 2, 330, 96);
    PanelParcelas = new QWidget(c);
    PanelParcelas->setObjectName(QStringLiteral("PanelParcelas"));
    PanelParcelas->setGeometry(4, 2, 330, 100);
    LabelFormaPagamento = Rotulo(QStringLiteral("Forma Pagamento"), PanelParcelas, 0, 4);
    LabelFormaPagamento->setObjectName(QStringLiteral("LabelFormaPagamento"));
    dblFormaPagamento = new QComboBox(PanelParcelas);
    dblFormaPagamento->setObjectName(QStringLiteral("dblFormaPagamento"));
    dblFormaPagamento->setGeometry(100, 0, 226, 22);
    // `activated` fires when the user picks an entry and not when code sets the index, so the
    // refill in Atualiza can't come back here as a new choice. The id is taken from the item's
    // data, where 0 is the blank entry.
    connect(dblFormaPagamento, &QComboBox::activated, this,
            [this](int i) { dblFormaPagtoSisChange(dblFormaPagamento->itemData(i).toInt()); });
    LabelParcelamento = Rotulo(QStringLiteral("Parcelamento"), PanelParcelas, 0, 30);
    LabelParcelamento->setObjectName(QStringLiteral("LabelParcelamento"));
    dblParcelamento = new QComboBox(PanelParcelas);
    dblParcelamento->setObjectName(QStringLiteral("dblParcelamento"));
    dblParcelamento->setGeometry(100, 26, 226, 22);
    connect(dblParcelamento, &QComboBox::activated, this,
            [this](int i) { dblParcelamentoChange(dblParcelamento->itemData(i).toInt()); });
    Rotulo(QStringLiteral("Plano de Contas"), PanelParcelas, 0, 56);
    // No signal is connected to this list. Its choice reaches the billing in Filtra, when the
    // focus leaves it for another widget of the window.
    dblPlanoContas = new QComboBox(PanelParcelas);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    dblPlanoContas->setGeometry(100, 52, 226, 22);

    auto *dsPagar = new platform::dataset::DataSource(this);
    dsPagar->setDataSet(&m_dados.CDSCONTA_PAGAR());
    DBGridFatura = new platform::ui::DBGrid(c);
    DBGridFatura->setObjectName(QStringLiteral("DBGridFatura"));
    DBGridFatura->setDataSource(dsPagar);
    // Filtra recognises the bearer column by its position, index 3 in this list. Adding or moving
    // a column means changing that test as well.
    DBGridFatura->setColumns(
        {GridColumn{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 80},
         GridColumn{QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 76},
         GridColumn{QStringLiteral("VLR_CTAPAG"), QStringLiteral("Valor"), 70},
         GridColumn{QStringLiteral("DESCCONTA_PORTADOR"), QStringLiteral("Portador"), 96}});
    DBGridFatura->setGeometry(340, 2, 330, 100);
    DBGridFatura->setContextMenuPolicy(Qt::ActionsContextMenu);
    mniRecalcularParcelas = new QAction(QStringLiteral("&Recalcular Parcelas"), DBGridFatura);
    mniRecalcularParcelas->setObjectName(QStringLiteral("mniRecalcularParcelas"));
    mniRecalcularParcelasAbaixo =
        new QAction(QStringLiteral("Recalcular &Parcelas deste ponto em diante"), DBGridFatura);
    mniRecalcularParcelasAbaixo->setObjectName(QStringLiteral("mniRecalcularParcelasAbaixo"));
    DBGridFatura->addAction(mniRecalcularParcelas);
    DBGridFatura->addAction(mniRecalcularParcelasAbaixo);
    connect(mniRecalcularParcelas, &QAction::triggered, this,
            &TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarClick);
    connect(mniRecalcularParcelasAbaixo, &QAction::triggered, this,
            &TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarAbaixoClick);
    // Only the three fields named here go through the cell editor. A typed date or value is handed
    // to AlteraParcela with its field name, and the bearer gets the pick list set up below.
    editorFatura = new payments::TEditorCelulas(
        DBGridFatura,
        {QStringLiteral("DT_VENCTO"), QStringLiteral("VLR_CTAPAG"), QStringLiteral("DESCCONTA_PORTADOR")},
        [this](const QString &campo, const QString &texto) {
            return m_faturamento.AlteraParcela(campo, texto);
        });
    editorFatura->listaPara(
        QStringLiteral("DESCCONTA_PORTADOR"),
        [this] {
            // The bearers are read through the connection each time this callback runs, so it
            // keeps no list of its own that could go stale.
            QVector<payments::TEditorCelulas::Opcao> opcoes;
            for (const TOpcaoCadastro &p : TCadastrosNFCompra(m_conexao).Portadores())
                opcoes.push_back({p.id, p.nome});
            return opcoes;
        },
        [this](int id) {
            // Id and description are written in the same edit, because the grid shows
            // DESCCONTA_PORTADOR while the Enter key's test in Filtra reads ID_PORTADOR. The row
            // is posted before PropagaPortador runs, so the propagation starts from the stored
            // bearer.
            ClientDataSet &pagar = m_dados.CDSCONTA_PAGAR();
            const QString descricao = TCadastrosNFCompra(m_conexao).DescricaoPortador(id);
            pagar.edit();
            pagar.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(id);
            pagar.fieldByName(QStringLiteral("DESCCONTA_PORTADOR")).setAsString(descricao);
            pagar.post();
            m_faturamento.PropagaPortador();
        });
    // A callback rather than a fixed flag, so the answer follows the current state: editing needs
    // the grid enabled in the billing and the instalments mode, not the payments one.
    editorFatura->habilitado = [this] { return m_faturamento.gradeHabilitada && !modoPagamentos(); };
    DBGridFatura->setToolTip(QStringLiteral("Tecle <enter> para recalcular as parcelas"));

    // Takes the member pointer by reference, so each button exists by the time the connections
    // below use it. The buttons are 23 high and placed 25 apart, at 2, 27, 52 and 77.
    auto botao = [c](QPushButton *&b, const char *nome, const QString &texto, const QString &dica, int y) {
        b = new QPushButton(texto, c);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setGeometry(671, y, 108, 23);
    };
    botao(BitBtnParcelasAtualizar, "BitBtnParcelasAtualizar", QStringLiteral("Recalcular"),
          QStringLiteral("Recalcular todas as parcelas"), 2);
    botao(BitBtnParcelasAtualizarAbaixo, "BitBtnParcelasAtualizarAbaixo", QStringLiteral("Seguintes"),
          QStringLiteral("Recalcular as parcelas seguintes à selecionada"), 27);
    botao(BitBtnFormasPagamento, "BitBtnFormasPagamento", QStringLiteral("Formas pagto."),
          QStringLiteral("Formas de pagamento"), 52);
    botao(BitBtnCentrodeCustos, "BitBtnCentrodeCustos", QStringLiteral("Centro de Custos"),
          QStringLiteral("Centro de Custos"), 77);
    connect(BitBtnParcelasAtualizar, &QPushButton::clicked, this,
            &TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarClick);
    connect(BitBtnParcelasAtualizarAbaixo, &QPushButton::clicked, this,
            &TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarAbaixoClick);
    connect(BitBtnFormasPagamento, &QPushButton::clicked, this,
            &TSecaoFaturamentoNFCompra::BitBtnFormasPagamentoClick);
    connect(BitBtnCentrodeCustos, &QPushButton::clicked, this,
            &TSecaoFaturamentoNFCompra::BitBtnCentrodeCustosClick);
    // Lets the billing rules move the focus without knowing any widget: they give an object name
    // and the whole window is searched for it. A name that isn't found leaves the focus where it
    // was.
    m_faturamento.foca = [this](const QString &nome) {
        if (auto *w = m_janela.findChild<QWidget *>(nome))
            w->setFocus();
    };
}

// Rebuilds the lists and enabled states from m_faturamento. It can be called after any change of
// state, since it starts from cleared lists and doesn't read the user's selection back. A choice
// not yet handed to the billing is therefore overwritten.
void TSecaoFaturamentoNFCompra::Atualiza()
{
    // Clearing and refilling moves the current index several times. The blockers keep those
    // passing values from being signalled and release the lists when the method returns.
    const QSignalBlocker b1(dblFormaPagamento), b2(dblParcelamento), b3(dblPlanoContas);
    dblFormaPagamento->clear();
    dblFormaPagamento->addItem(QString(), 0);
    // When the forms dataset isn't active the list holds just the blank entry. Rows are read with
    // valueAt, which takes the row number, so the loop doesn't step through the dataset's records.
    ClientDataSet &formas = m_faturamento.cdsFormasPgto;
    if (formas.active())
        for (int i = 0; i < formas.recordCount(); ++i)
            dblFormaPagamento->addItem(
                formas.valueAt(i, formas.fieldByName(QStringLiteral("DESCRICAO")).index()).toString(),
                formas.valueAt(i, formas.fieldByName(QStringLiteral("ID_FMAPGTO")).index()).toInt());
    Seleciona(dblFormaPagamento, m_faturamento.FormaAtual());
    dblParcelamento->clear();
    dblParcelamento->addItem(QString(), 0);
    // With no form chosen, FormaAtual is 0 or less and -1 is passed instead, so 0, the id of the
    // blank entry, isn't used as a form in the query for plans.
    for (const auto &p :
         m_faturamento.PlanosDaForma(m_faturamento.FormaAtual() > 0 ? m_faturamento.FormaAtual() : -1))
        dblParcelamento->addItem(p.second, p.first);
    // a recorded plan no longer active is still shown
    if (m_faturamento.planoSelecionado > 0 && dblParcelamento->findData(m_faturamento.planoSelecionado) < 0)
        dblParcelamento->addItem(payments::LePlano(m_conexao, m_faturamento.planoSelecionado).DESCRICAO,
                                 m_faturamento.planoSelecionado);
    // Must come after the plan was added above. Otherwise a recorded plan missing from the form's
    // list would fall back to the blank entry in Seleciona.
    Seleciona(dblParcelamento, m_faturamento.planoSelecionado);
    payments::PreenchePlanoContas(dblPlanoContas, m_faturamento.CDSPLANO_CONTAS,
                                  m_faturamento.dblPlanoContas);
    shared::HabilitaControle(m_faturamento.planoContasHabilitado, dblPlanoContas, true);
    BitBtnCentrodeCustos->setEnabled(m_faturamento.botaoCentroCustosHabilitado);
    // Recalculating needs instalments to work on, so both menu entries follow TemParcelas. The two
    // buttons are governed by AlternaModoPagamentos instead.
    const bool parcelas = m_faturamento.TemParcelas();
    mniRecalcularParcelas->setEnabled(parcelas);
    mniRecalcularParcelasAbaixo->setEnabled(parcelas);
    // Copies the chart account into the purchase's shared state, so a change made in the billing
    // reaches it only once Atualiza has run.
    m_dados.estado.dblPlanoContas = m_faturamento.dblPlanoContas;
}

// `habilita` can only unlock: passing false leaves planoContasHabilitado as it was and doesn't
// lock the list.
void TSecaoFaturamentoNFCompra::MostraPlanoContas(int idCtaPla, bool habilita)
{
    m_faturamento.dblPlanoContas = idCtaPla;
    if (habilita)
        m_faturamento.planoContasHabilitado = true;
    Atualiza();
}

void TSecaoFaturamentoNFCompra::dblFormaPagtoSisChange(int idFmapgto)
{
    m_faturamento.SelecionaFormaPagamento(idFmapgto);
    Atualiza();
}

void TSecaoFaturamentoNFCompra::dblParcelamentoChange(int idParcela)
{
    m_faturamento.SelecionaParcelamento(idParcela);
    Atualiza();
}

// The nature is taken as the text now in its edit, so what the user typed there counts even before
// anything else has stored it.
void TSecaoFaturamentoNFCompra::PanelFaturaEnter()
{
    m_faturamento.PanelFaturaEnter(m_janela.natureza->EditNatOperacao->text());
    Atualiza();
}

void TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarClick()
{
    m_faturamento.RecalculaParcelas(false);
    Atualiza();
}

void TSecaoFaturamentoNFCompra::BitBtnParcelasAtualizarAbaixoClick()
{
    m_faturamento.RecalculaParcelas(true);
    Atualiza();
}

// Prepares the billing, runs the dialog over its own step object, then applies the result.
// `passos` is declared before the dialog that works on it, so it outlives the dialog and can be
// read afterwards.
void TSecaoFaturamentoNFCompra::BitBtnFormasPagamentoClick()
{
    const bool pode = m_faturamento.PreparaFormasPagamento();
    // Refreshed before the test of `pode`, so whatever the preparation changed is shown even when
    // the dialog doesn't open.
    Atualiza();
    if (!pode)
        return;
    payments::TFormaPagamentoCompra passos(m_dados, m_conexao);
    if (m_faturamento.dblPlanoContas > 0)
        passos.idPlanoContas = m_faturamento.dblPlanoContas;
    // An exception from the dialog is kept as text and shown at the very end. That way the dialog
    // is already destroyed, and the payables and the mode are already settled, when the message
    // appears.
    QString erro;
    {
        payments::TFFormaPagamentoCompra dialogo(passos, &m_janela);
        try {
            m_janela.executaDialogo(dialogo);
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    // whatever the dialog's end: the payables and the mode follow its payments
    AlternaModoPagamentos(m_faturamento.AplicaFormasPagamento(passos.idPlanoContas));
    Atualiza();
    if (!erro.isEmpty())
        shared::MostraMensagem(erro, platform::MessageKind::Error);
}

// Collects the items and the current split, checks that the chart accounts have cost centres, runs
// the dialog and stores the split again. Each early return comes before cdsCC is emptied, so a
// refused opening leaves the recorded split as it was.
void TSecaoFaturamentoNFCompra::BitBtnCentrodeCustosClick()
{
    const int plano = m_faturamento.PlanoContasCentroCustos();
    if (plano <= 0)
        return;
    using namespace payments::campos;
    std::vector<shared::TItemCentroCustos> itens;
    ClientDataSet &item = m_dados.cdsNFC_Item;
    // Items marked "D" in STATUSGRAVACAO are left out, so their values don't count in the split.
    // The walk moves the dataset's current record, which is why its number is saved first and
    // restored after the loop.
    if (item.active()) {
        const int atual = item.recNo();
        for (item.first(); !item.eof(); item.next())
            if (txt(item, QStringLiteral("STATUSGRAVACAO")) != QLatin1String("D"))
                itens.push_back(
                    {num(item, QStringLiteral("ID_CTAPLA")), moeda(item, QStringLiteral("VLR_TOTAL"))});
        item.setRecNo(atual);
    }
    ClientDataSet &cc = m_dados.cdsCC;
    shared::TRateioCentroCustos rateio;
    for (cc.first(); !cc.eof(); cc.next())
        rateio.push_back({num(cc, QStringLiteral("ID_CC")), txt(cc, QStringLiteral("Descricao")),
                          moeda(cc, QStringLiteral("Percentual")), moeda(cc, QStringLiteral("Valor")),
                          num(cc, QStringLiteral("ID_CtaPla"))});
    // Rounded to two places so that the total being split has no fraction of a cent: 100.456
    // becomes 100.46.
    const Currency total = moeda(m_dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")).rounded(2);
    shared::TFNFCompraCentroCustos f(&m_janela, m_conexao, rateio, &itens, total, plano);
    // Two cases. With one chart account for the document, having at least one cost centre is
    // enough. With accounts per item, every item must have one first, and only then are those
    // accounts checked for cost centres; planoItensAtual points at the account named in the
    // message.
    if (!f.PlanoDeContaPorItem()) {
        if (f.QtdCentroCustos() == 0) {
            shared::MostraMensagem(kSemCentros, platform::MessageKind::Information);
            return;
        }
    } else if (!f.regras.VerificarTodosItensTemPlanoConta()) {
        shared::MostraMensagem(kItensSemPlano, platform::MessageKind::Information);
        return;
    } else if (!f.regras.ValidarSePlanoContaItensTemCC()) {
        shared::MostraMensagem(
            QStringLiteral("O plano de contas \"") +
                f.regras.CDSPlanoContaItens[std::size_t(f.regras.planoItensAtual)].descricao +
                QStringLiteral("\" informado no item não possui centro de custos."),
            platform::MessageKind::Information);
        return;
    }
    // Called by hand before the dialog is run, and only after the checks above have passed.
    f.FormShow();
    m_janela.executaDialogo(f);
    // The dialog's result isn't tested: the rows are replaced with what `rateio` holds when it
    // closes. The dataset is emptied first because the rows are appended, and would otherwise be
    // added to the old ones.
    esvazia(cc);
    for (const shared::TCentroCustoRateio &r : rateio) {
        cc.append();
        cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(r.idCC);
        cc.fieldByName(QStringLiteral("Descricao")).setAsString(r.descricao);
        cc.fieldByName(QStringLiteral("Percentual")).setValue(QVariant::fromValue(r.percentual));
        cc.fieldByName(QStringLiteral("Valor")).setValue(QVariant::fromValue(r.valor));
        cc.fieldByName(QStringLiteral("ID_CtaPla")).setAsInteger(r.idCtaPla);
        cc.post();
    }
}

bool TSecaoFaturamentoNFCompra::Filtra(QWidget *w, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // During a FocusOut, Qt already reports the widget that receives the focus. None, or one
        // in another window, means the user hasn't moved on within this window, so the exit steps
        // are not run and opening a dialog doesn't trigger them.
        QWidget *novo = QApplication::focusWidget();
        if (!novo || novo->window() != &m_janela)
            return false;
        if (w == dblFormaPagamento && novo != dblFormaPagamento) {
            m_faturamento.dblFormaPagtoSisExit();
            Atualiza();
        }
        // This is where the chosen chart account is handed over. It must be read before Atualiza,
        // which refills the list from the billing's state.
        if (w == dblPlanoContas && novo != dblPlanoContas) {
            m_faturamento.dblPlanoContasExit(dblPlanoContas->currentData().toInt());
            Atualiza();
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress || w != DBGridFatura)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    ClientDataSet &pagar = m_dados.CDSCONTA_PAGAR();
    // On the last row Down is consumed, so the grid doesn't get it. With 3 instalments, record 3
    // gives 3 >= 3 and the key stops here, while record 2 lets it through.
    const bool ultima = pagar.recNo() >= pagar.recordCount();
    switch (tecla->key()) {
    case Qt::Key_Tab:
        m_janela.adicionais->dbredtINF_COMP_FIXA->setFocus();
        return true;
    case Qt::Key_Down:
        return ultima;
    case Qt::Key_Insert:
        return true;
    // Only Ctrl+Delete is consumed. Delete alone gives 0 for the modifier test and goes on to the
    // grid.
    case Qt::Key_Delete:
        return (tecla->modifiers() & Qt::ControlModifier) != 0;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (modoPagamentos() || !m_faturamento.TemParcelas())
            return false;
        const QModelIndex atual = DBGridFatura->currentIndex();
        // Enter on the bearer of a row that has one: it goes on to the following rows without one
        if (atual.column() == 3 && payments::campos::num(pagar, QStringLiteral("ID_PORTADOR")) > 0) {
            m_faturamento.PropagaPortador();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void TSecaoFaturamentoNFCompra::AlternaModoPagamentos(bool multiplos)
{
    // The two flags are always set as opposites here, and modoPagamentos relies on that.
    // MostraSecao is called last because it reads them, with `abrindo` false so the payments grid
    // keeps its height.
    m_gradePagamentos = multiplos;
    m_parcelas = !multiplos;
    // the section is named after what it holds: several payment forms, or one form's instalments
    m_janela.PanelFatura->rotulo->setText(multiplos ? QStringLiteral("Pagamentos")
                                                    : QStringLiteral("Faturamento"));
    // "Pagamentos": the instalments are the dialog's, read-only and without the recalculation menu
    DBGridFatura->setContextMenuPolicy(multiplos ? Qt::NoContextMenu : Qt::ActionsContextMenu);
    BitBtnParcelasAtualizar->setEnabled(!multiplos);
    BitBtnParcelasAtualizarAbaixo->setEnabled(!multiplos);
    MostraSecao(m_janela.PanelFatura->aberta(), false);
}

void TSecaoFaturamentoNFCompra::MostraSecao(bool aberta, bool abrindo)
{
    // Opening the section gives the payments grid back the height of 96 it had in Monta.
    if (abrindo)
        DBGridPagamentos->resize(DBGridPagamentos->width(), 96);
    PanelParcelas->setVisible(aberta && m_parcelas);
    DBGridPagamentos->setVisible(m_gradePagamentos);
    // several payment forms and their cost-centre split belong to the NF-e 4.00 layout only
    const bool layout400 = m_faturamento.sNFeVersao == QLatin1String("4.00");
    BitBtnFormasPagamento->setVisible(layout400);
    BitBtnCentrodeCustos->setVisible(layout400);
}

// The chart account list isn't touched, as its enabled state comes from planoContasHabilitado in
// Atualiza.
void TSecaoFaturamentoNFCompra::HabilitaSelecao(bool sim)
{
    LabelFormaPagamento->setEnabled(sim);
    LabelParcelamento->setEnabled(sim);
    dblFormaPagamento->setEnabled(sim);
    dblParcelamento->setEnabled(sim);
}

// Unlocking only enables the selectors again and leaves the form and plan as they are. Locking
// also sets both to 1.
void TSecaoFaturamentoNFCompra::TravaPagamento(bool trava)
{
    HabilitaSelecao(!trava);
    if (!trava)
        return;
    m_faturamento.SelecionaFormaPagamento(1);
    // Set after the form is selected, so plan 1 is the value that stands whatever that selection
    // did. It is also written to the document's header, and Atualiza then shows both; it doesn't
    // touch the enabled state, so the lock holds.
    m_faturamento.planoSelecionado = 1;
    m_dados.GravaCampoCabecalho("ID_PARCELA", 1);
    Atualiza();
}

} // namespace tavil::backoffice::purchase_form
