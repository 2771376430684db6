/*
 * Builds the billing section of the purchase form and connects it to the rules object faturamento,
 * which holds the chosen payment form, installment plan and account plan. Handlers follow one
 * pattern: they pass the user's action to faturamento and then call AtualizaFaturamento, which
 * refills the combos and enables controls from its state. The payables in dados are shown and
 * edited through a grid with a cell editor. Dialogs for payment forms, cost centres and the
 * intermediary work on copies or helper objects, whose results are written back to dados after
 * they end.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/payments/ui/payment_dialogs.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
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

// Selects the entry whose data is the given id and falls back to index 0, the blank entry that
// AtualizaFaturamento adds first. With ids 0, 4 and 9, asking for 9 selects index 2 and asking for
// 7 selects the blank one.
void Seleciona(QComboBox *lista, int id)
{
    const int i = lista->findData(id);
    lista->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

void TFormNFCompra::MontaFaturamento(QWidget *c)
{
    c->resize(kLargura - 4, kAberta - 20);
    DBGridPagamentos = new platform::ui::DBGrid(c);
    DBGridPagamentos->setObjectName(QStringLiteral("DBGridPagamentos"));
    DBGridPagamentos->setDataSource(dsPagamentos);
    DBGridPagamentos->setColumns(
        {GridColumn{QStringLiteral("DESC_FORMAPAGAMENTO"), QStringLiteral("Pagamento"), 220},
         GridColumn{QStringLiteral("VLR_PAGTO"), QStringLiteral("Valor"), 90}});
    DBGridPagamentos->setGeometry(4, 2, 330, 96);
    // Placed on the same spot as DBGridPagamentos: the two are alternatives for the payments mode
    // and the installment mode, not neighbours.
    PanelParcelas = new QWidget(c);
    PanelParcelas->setObjectName(QStringLiteral("PanelParcelas"));
    PanelParcelas->setGeometry(4, 2, 330, 100);
    LabelFormaPagamento = Rotulo(QStringLiteral("Forma Pagamento"), PanelParcelas, 0, 4);
    LabelFormaPagamento->setObjectName(QStringLiteral("LabelFormaPagamento"));
    dblFormaPagamento = new QComboBox(PanelParcelas);
    dblFormaPagamento->setObjectName(QStringLiteral("dblFormaPagamento"));
    dblFormaPagamento->setGeometry(100, 0, 226, 22);
    // activated is emitted for a choice made by the user and not when code sets the index, so
    // refilling the combo does not start this handler. The entry's data carries the id.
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
    dblPlanoContas = new QComboBox(PanelParcelas);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    dblPlanoContas->setGeometry(100, 52, 226, 22);

    // The data source belongs to the form, while the payables it points to stay in dados.
    auto *dsPagar = new platform::dataset::DataSource(this);
    dsPagar->setDataSet(&dados.CDSCONTA_PAGAR());
    DBGridFatura = new platform::ui::DBGrid(c);
    DBGridFatura->setObjectName(QStringLiteral("DBGridFatura"));
    DBGridFatura->setDataSource(dsPagar);
    DBGridFatura->setColumns(
        {GridColumn{QStringLiteral("DOCUMENTO"), QStringLiteral("Duplicata"), 80},
         GridColumn{QStringLiteral("DT_VENCTO"), QStringLiteral("Vencimento"), 76},
         GridColumn{QStringLiteral("VLR_CTAPAG"), QStringLiteral("Valor"), 70},
         GridColumn{QStringLiteral("DESCCONTA_PORTADOR"), QStringLiteral("Portador"), 96}});
    DBGridFatura->setGeometry(340, 2, 330, 100);
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // object is needed.
    DBGridFatura->setContextMenuPolicy(Qt::ActionsContextMenu);
    mniRecalcularParcelas = new QAction(QStringLiteral("&Recalcular Parcelas"), DBGridFatura);
    mniRecalcularParcelas->setObjectName(QStringLiteral("mniRecalcularParcelas"));
    mniRecalcularParcelasAbaixo =
        new QAction(QStringLiteral("Recalcular &Parcelas deste ponto em diante"), DBGridFatura);
    mniRecalcularParcelasAbaixo->setObjectName(QStringLiteral("mniRecalcularParcelasAbaixo"));
    DBGridFatura->addAction(mniRecalcularParcelas);
    DBGridFatura->addAction(mniRecalcularParcelasAbaixo);
    connect(mniRecalcularParcelas, &QAction::triggered, this, &TFormNFCompra::BitBtnParcelasAtualizarClick);
    connect(mniRecalcularParcelasAbaixo, &QAction::triggered, this,
            &TFormNFCompra::BitBtnParcelasAtualizarAbaixoClick);
    // The listed fields are the editable ones; DOCUMENTO is left out and stays read-only for this
    // editor. A typed text goes to AlteraParcela, whose result is returned to the editor.
    editorFatura = new payments::TEditorCelulas(
        DBGridFatura,
        {QStringLiteral("DT_VENCTO"), QStringLiteral("VLR_CTAPAG"), QStringLiteral("DESCCONTA_PORTADOR")},
        [this](const QString &campo, const QString &texto) {
            return faturamento.AlteraParcela(campo, texto);
        });
    // The bearer is picked from a list instead of typed. The first function supplies the options
    // from the database, the second receives the id that was picked.
    editorFatura->listaPara(
        QStringLiteral("DESCCONTA_PORTADOR"),
        [this] {
            QVector<payments::TEditorCelulas::Opcao> opcoes;
            platform::db::Query q(m_conexao,
                                  QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR "
                                                 "order by DESCRICAO"));
            for (q.open(); !q.eof(); q.next())
                opcoes.push_back({int(q.field(0).asInteger()), q.field(1).asString()});
            return opcoes;
        },
        [this](int id) {
            ClientDataSet &pagar = dados.CDSCONTA_PAGAR();
            platform::db::Query q(
                m_conexao, QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR where ID_PORTADOR = :P"));
            q.param(QStringLiteral("P")).setInteger(id);
            q.open();
            // Id and description are stored together, since the grid shows the description while
            // the rules work with the id. If the id is not found the description becomes empty.
            // The post must precede PropagaPortador, which works from the recorded payables.
            pagar.edit();
            pagar.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(id);
            pagar.fieldByName(QStringLiteral("DESCCONTA_PORTADOR"))
                .setAsString(q.eof() ? QString() : q.field(0).asString());
            pagar.post();
            faturamento.PropagaPortador();
        });
    // Evaluated when the editor asks, so it follows the current state: no editing while the grid
    // is disabled or the invoice is in payments mode.
    editorFatura->habilitado = [this] { return faturamento.gradeHabilitada && !modoPagamentos(); };
    DBGridFatura->setToolTip(QStringLiteral("Tecle <enter> para recalcular as parcelas"));

    // Creates a button of the right-hand column and stores it in the member passed by reference.
    // The buttons are 23 high and the y values 2, 27, 52 and 77 leave a gap of 2 between them.
    auto botao = [this, c](QPushButton *&b, const char *nome, const QString &texto, const QString &dica,
                           int y) {
        b = new QPushButton(texto, c);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setGeometry(674, y, 102, 23);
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
            &TFormNFCompra::BitBtnParcelasAtualizarClick);
    connect(BitBtnParcelasAtualizarAbaixo, &QPushButton::clicked, this,
            &TFormNFCompra::BitBtnParcelasAtualizarAbaixoClick);
    connect(BitBtnFormasPagamento, &QPushButton::clicked, this, &TFormNFCompra::BitBtnFormasPagamentoClick);
    connect(BitBtnCentrodeCustos, &QPushButton::clicked, this, &TFormNFCompra::BitBtnCentrodeCustosClick);
    // Gives the rules a way to move the focus without knowing the widgets. It looks them up by
    // object name, so the names set above are part of the contract; an unknown name does nothing.
    faturamento.foca = [this](const QString &nome) {
        if (auto *w = findChild<QWidget *>(nome))
            w->setFocus();
    };
}

// Brings the section in line with faturamento: combos, enabled states and the copy of the account
// plan in dados.estado. It reads the rules' state and does not take over what is shown in the
// combos, so a choice must reach faturamento before this is called.
void TFormNFCompra::AtualizaFaturamento()
{
    // The blockers keep clearing and refilling from emitting change signals; they end with the
    // method.
    const QSignalBlocker b1(dblFormaPagamento), b2(dblParcelamento), b3(dblPlanoContas);
    dblFormaPagamento->clear();
    dblFormaPagamento->addItem(QString(), 0);
    // Rows are read by number, which avoids walking the dataset's cursor. An inactive dataset
    // leaves just the blank entry.
    ClientDataSet &formas = faturamento.cdsFormasPgto;
    if (formas.active())
        for (int i = 0; i < formas.recordCount(); ++i)
            dblFormaPagamento->addItem(
                formas.valueAt(i, formas.fieldByName(QStringLiteral("DESCRICAO")).index()).toString(),
                formas.valueAt(i, formas.fieldByName(QStringLiteral("ID_FMAPGTO")).index()).toInt());
    Seleciona(dblFormaPagamento, faturamento.FormaAtual());
    dblParcelamento->clear();
    dblParcelamento->addItem(QString(), 0);
    // Without a chosen payment form the plans are requested for -1 instead of 0.
    for (const auto &p :
         faturamento.PlanosDaForma(faturamento.FormaAtual() > 0 ? faturamento.FormaAtual() : -1))
        dblParcelamento->addItem(p.second, p.first);
    // a recorded plan no longer active is still shown
    if (faturamento.planoSelecionado > 0 && dblParcelamento->findData(faturamento.planoSelecionado) < 0)
        dblParcelamento->addItem(payments::LePlano(m_conexao, faturamento.planoSelecionado).DESCRICAO,
                                 faturamento.planoSelecionado);
    // Must come after the recorded plan was added, otherwise an inactive plan would fall back to
    // the blank entry.
    Seleciona(dblParcelamento, faturamento.planoSelecionado);
    dblPlanoContas->clear();
    dblPlanoContas->addItem(QString(), 0);
    ClientDataSet &contas = faturamento.CDSPLANO_CONTAS;
    if (contas.active())
        for (int i = 0; i < contas.recordCount(); ++i) {
            // The code is appended when there is one: description "Energia" with code "3.1" shows
            // "Energia - 3.1", without a code just "Energia".
            const QString cod =
                contas.valueAt(i, contas.fieldByName(QStringLiteral("COD_CONTA")).index()).toString();
            dblPlanoContas->addItem(
                contas.valueAt(i, contas.fieldByName(QStringLiteral("DESCRICAO")).index()).toString() +
                    (cod.isEmpty() ? QString() : QStringLiteral(" - ") + cod),
                contas.valueAt(i, contas.fieldByName(QStringLiteral("ID_CTAPLA")).index()).toInt());
        }
    Seleciona(dblPlanoContas, faturamento.dblPlanoContas);
    shared::HabilitaControle(faturamento.planoContasHabilitado, dblPlanoContas, true);
    BitBtnCentrodeCustos->setEnabled(faturamento.botaoCentroCustosHabilitado);
    // Both menu actions need existing installments to work on.
    const bool parcelas = faturamento.TemParcelas();
    mniRecalcularParcelas->setEnabled(parcelas);
    mniRecalcularParcelasAbaixo->setEnabled(parcelas);
    // Copied at each refresh, so the form's state keeps the same account plan as the rules.
    dados.estado.dblPlanoContas = faturamento.dblPlanoContas;
}

void TFormNFCompra::dblFormaPagtoSisChange(int idFmapgto)
{
    faturamento.SelecionaFormaPagamento(idFmapgto);
    AtualizaFaturamento();
}

void TFormNFCompra::dblParcelamentoChange(int idParcela)
{
    faturamento.SelecionaParcelamento(idParcela);
    AtualizaFaturamento();
}

// Entering the section hands over the operation nature as it now stands in the field, which may
// have been edited since the last visit.
void TFormNFCompra::PanelFaturaEnter()
{
    faturamento.PanelFaturaEnter(EditNatOperacao->text());
    AtualizaFaturamento();
}

void TFormNFCompra::BitBtnParcelasAtualizarClick()
{
    // False recalculates the whole schedule; the other button passes true to work from the
    // selected installment onwards.
    faturamento.RecalculaParcelas(false);
    AtualizaFaturamento();
}

void TFormNFCompra::BitBtnParcelasAtualizarAbaixoClick()
{
    faturamento.RecalculaParcelas(true);
    AtualizaFaturamento();
}

void TFormNFCompra::BitBtnFormasPagamentoClick()
{
    // The section is refreshed even when the preparation refuses to go on, because it may already
    // have changed the rules' state.
    const bool pode = faturamento.PreparaFormasPagamento();
    AtualizaFaturamento();
    if (!pode)
        return;
    // Declared outside the dialog's block because its account plan is read after the dialog is
    // gone. The plan already chosen is passed on only if there is one.
    payments::TFormaPagamentoCompra passos(dados, m_conexao);
    if (faturamento.dblPlanoContas > 0)
        passos.idPlanoContas = faturamento.dblPlanoContas;
    // Keeps the text of an exception so that the payables and the screen are updated first and the
    // message comes last. Showing it inside the catch would leave the section behind the payments
    // meanwhile.
    QString erro;
    {
        payments::TFFormaPagamentoCompra dialogo(passos, this);
        try {
            executaDialogo(dialogo);
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    // whatever the dialog's end: the payables and the mode follow its payments
    AlternaModoPagamentos(faturamento.AplicaFormasPagamento(passos.idPlanoContas));
    AtualizaFaturamento();
    if (!erro.isEmpty())
        shared::MostraMensagem(erro, platform::MessageKind::Error);
}

void TFormNFCompra::BitBtnCentrodeCustosClick()
{
    // Zero or less means there is no account plan to apportion, and the dialog is not opened.
    const int plano = faturamento.PlanoContasCentroCustos();
    if (plano <= 0)
        return;
    using namespace payments::campos;
    std::vector<shared::TItemCentroCustos> itens;
    ClientDataSet &item = dados.cdsNFC_Item;
    if (item.active()) {
        // The walk over the items moves the cursor they share with the rest of the form, so the
        // row is remembered and restored.
        const int atual = item.recNo();
        for (item.first(); !item.eof(); item.next())
            if (txt(item, QStringLiteral("STATUSGRAVACAO")) != QLatin1String("D"))
                itens.push_back(
                    {num(item, QStringLiteral("ID_CTAPLA")), moeda(item, QStringLiteral("VLR_TOTAL"))});
        item.setRecNo(atual);
    }
    ClientDataSet &cc = dados.cdsCC;
    // Working copy of the cost centres. cdsCC stays untouched until the dialog has ended, so the
    // early returns below leave the recorded apportionment as it was.
    shared::TRateioCentroCustos rateio;
    for (cc.first(); !cc.eof(); cc.next())
        rateio.push_back({num(cc, QStringLiteral("ID_CC")), txt(cc, QStringLiteral("Descricao")),
                          moeda(cc, QStringLiteral("Percentual")), moeda(cc, QStringLiteral("Valor")),
                          num(cc, QStringLiteral("ID_CtaPla"))});
    // Rounded to two decimals before the dialog divides it.
    const Currency total = moeda(dados.CDSNFCOMPRA(), QStringLiteral("VLR_TOTAL")).rounded(2);
    shared::TFNFCompraCentroCustos f(this, m_conexao, rateio, &itens, total, plano);
    // With one plan for the invoice, at least one cost centre must exist. With plans per item, the
    // items must all have a plan first, and then those plans must have cost centres. The first
    // condition that is not met shows its message and ends the method.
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
    f.FormShow();
    executaDialogo(f);
    // The dialog's result is not tested: the dataset is emptied and rewritten from whatever rateio
    // holds. Two centres at 60 and 40 percent come back as two appended rows.
    esvazia(cc);
    for (const shared::TCentroCustoRateio &r : rateio) {
        cc.append();
        cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(r.idCC);
        cc.fieldByName(QStringLiteral("Descricao")).setAsString(r.descricao);
        // Percentage and value travel as Currency inside a QVariant, which avoids a detour through
        // floating point.
        cc.fieldByName(QStringLiteral("Percentual")).setValue(QVariant::fromValue(r.percentual));
        cc.fieldByName(QStringLiteral("Valor")).setValue(QVariant::fromValue(r.valor));
        cc.fieldByName(QStringLiteral("ID_CtaPla")).setAsInteger(r.idCtaPla);
        cc.post();
    }
}

void TFormNFCompra::bitBtnMarketplaceClick()
{
    sale::TFormNFeIntermediador d(m_conexao, this);
    d.executaDialogo = executaDialogo;
    // The indicator is handed over as text because empty and "0" mean different things; the id is
    // a plain number, with 0 for none.
    d.FInd_Intermed = dados.CampoCabecalho("IND_INTERMED");
    d.FID_Intermed = dados.CampoCabecalho("ID_INTERMED").toInt();
    d.FormShow();
    executaDialogo(d);
    bool ok = false;
    // ok separates a real 0 from no value: "0" is recorded as 0, while an empty text fails to
    // convert and is recorded as null. For the id, 0 itself becomes null.
    const int indicador = d.FInd_Intermed.trimmed().toInt(&ok);
    dados.GravaCampoCabecalho("IND_INTERMED", ok ? QVariant(indicador) : QVariant());
    dados.GravaCampoCabecalho("ID_INTERMED", d.FID_Intermed > 0 ? QVariant(d.FID_Intermed) : QVariant());
}

// Handles leaving the combos and the keys of the payables grid. True consumes the event, false
// lets the widget have it.
bool TFormNFCompra::FiltraFaturamento(QWidget *w, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        QWidget *novo = QApplication::focusWidget();
        // Focus going nowhere or to another window is not an exit, so opening a message box does
        // not trigger the steps below.
        if (!novo || novo->window() != this)
            return false;
        if (w == dblFormaPagamento && novo != dblFormaPagamento) {
            faturamento.dblFormaPagtoSisExit();
            AtualizaFaturamento();
        }
        if (w == dblPlanoContas && novo != dblPlanoContas) {
            // The account plan reaches the rules here, on leaving the combo, as it has no handler
            // for the choice itself. Until then a refresh would put the earlier plan back.
            faturamento.dblPlanoContasExit(dblPlanoContas->currentData().toInt());
            AtualizaFaturamento();
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress || w != DBGridFatura)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    ClientDataSet &pagar = dados.CDSCONTA_PAGAR();
    // Record numbers count from 1: with three payables, record 3 is the last and record 2 is not.
    const bool ultima = pagar.recNo() >= pagar.recordCount();
    switch (tecla->key()) {
    // Tab leaves the grid for the next field instead of stepping through its cells.
    case Qt::Key_Tab:
        dbredtINF_COMP_FIXA->setFocus();
        return true;
    // Down is swallowed on the last row and works normally above it.
    case Qt::Key_Down:
        return ultima;
    // Insert and Ctrl+Delete are kept from the grid, so payables are not added or removed by hand
    // here; Delete without Ctrl passes on.
    case Qt::Key_Insert:
        return true;
    case Qt::Key_Delete:
        return (tecla->modifiers() & Qt::ControlModifier) != 0;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // In payments mode, or without installments, Enter keeps the grid's own behaviour.
        if (modoPagamentos() || !faturamento.TemParcelas())
            return false;
        // The column is compared by position: 3 is DESCCONTA_PORTADOR, counting from 0 in the list
        // given to setColumns. Reordering those columns requires changing the test below.
        const QModelIndex atual = DBGridFatura->currentIndex();
        // Enter on the bearer of a row that has one: it goes on to the following rows without one
        if (atual.column() == 3 && payments::campos::num(pagar, QStringLiteral("ID_PORTADOR")) > 0) {
            faturamento.PropagaPortador();
            return true;
        }
        // Elsewhere Enter is passed on to the grid.
        return false;
    }
    default:
        return false;
    }
}

} // namespace tavil::backoffice::purchase_form
