/*
 * Builds the transport section on a given widget and moves its data between the editors and the
 * invoice's header: freight type, carrier, vehicle, volumes and weights. The carriers are held
 * twice, as rows of cdsTransportadora and as entries of the combo, and PreencheTransportadoras
 * must fill both together because dblTransportadoraChange finds the row from the combo's index.
 * Selecting an entry by code does not run the handlers connected to the user's choice, so code
 * that changes the carrier calls dblTransportadoraChange itself. An event filter adds the keyboard
 * rules, including where the focus goes after the carrier.
 */
#include "backoffice/documents/sale/ui/secao_transporte_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "backoffice/documents/sale/ui/painel_exportacao_nfvenda.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "shared/routines/text/documents.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>

namespace tavil::backoffice::sale {

TSecaoTransporteNFVenda::TSecaoTransporteNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela)
{
    Monta(corpo);
}

// Widgets are created first, then laid out, then connected, since the connections and the filter
// use the members filled here.
void TSecaoTransporteNFVenda::Monta(QWidget *c)
{
    auto *g = new QGridLayout(c);
    g->setContentsMargins(0, 0, 0, 0);
    ComboBoxFrete = new QComboBox(c);
    ComboBoxFrete->setObjectName(QStringLiteral("ComboBoxFrete"));
    // Each text must begin with its one-character code: that character is what is stored in
    // TIPO_FRETE and what MostraTransporte searches by. The position would not do, as code 9 sits
    // at index 5.
    ComboBoxFrete->addItems({QStringLiteral("0-Contrat. Frete p/conta do Remet.(CIF)"),
                             QStringLiteral("1-Contrat. Frete p/conta do Dest.(FOB)"),
                             QStringLiteral("2-Contrat. Frete p/conta de Terceiros"),
                             QStringLiteral("3-Transp. Próprio p/conta do Remet."),
                             QStringLiteral("4-Transp. Próprio p/conta do Dest."),
                             QStringLiteral("9-Sem Ocorrência de Transporte")});
    dblTransportadora = new QComboBox(c);
    dblTransportadora->setObjectName(QStringLiteral("dblTransportadora"));
    dblTransportadora->setToolTip(QStringLiteral("F5 para atualizar o cadastro de transportadoras"));
    // These five are read-only and are filled from the chosen carrier's row by
    // dblTransportadoraChange.
    EditCNPJTransp = Edit(c, "EditCNPJTransp", 130, true);
    EditEndTransp = Edit(c, "EditEndTransp", 0, true);
    EditMunicipioTransp = Edit(c, "EditMunicipioTransp", 0, true);
    EditUFTransp = Edit(c, "EditUFTransp", 30, true);
    EditIETransp = Edit(c, "EditIETransp", 110, true);
    KvDBEditPlaca = Edit(c, "KvDBEditPlaca", 80);
    KvDBEditPlaca->setMaxLength(7);
    ComboBoxUF_VEICULO = new QComboBox(c);
    ComboBoxUF_VEICULO->setObjectName(QStringLiteral("ComboBoxUF_VEICULO"));
    // The blank entry must stay at index 0, which the Delete key and the searches for an unknown
    // state use as "no state".
    ComboBoxUF_VEICULO->addItem(QString());
    QStringList ufs = shared::EstadosBrasileiros() + QStringList{QStringLiteral("EX")};
    ufs.sort(); // "EX" among the states, in alphabetical order
    ComboBoxUF_VEICULO->addItems(ufs);
    KvDBEditANTT = Edit(c, "KvDBEditANTT", 110);
    KvDBEditANTT->setMaxLength(20);
    btnVeiculo = Botao(c, "btnVeiculo", QStringLiteral("Veículos"));
    btnVeiculo->setToolTip(QStringLiteral("Selecionar um veículo cadastrado"));
    // A new carrier registered from here: the button, and the carrier box's menu (Insert).
    BitBtnNovoTranspo = Botao(c, "BitBtnNovoTranspo", QStringLiteral("Novo"));
    BitBtnNovoTranspo->setToolTip(QStringLiteral("Novo cadastro"));
    MenuTransportadorNovo = new QAction(QStringLiteral("Novo transportador..."), dblTransportadora);
    MenuTransportadorNovo->setObjectName(QStringLiteral("MenuTransportadorNovo"));
    MenuTransportadorNovo->setShortcut(QKeySequence(Qt::Key_Insert));
    // Insert works just while the carrier box itself has the focus, so it does not interfere with
    // the other editors.
    MenuTransportadorNovo->setShortcutContext(Qt::WidgetShortcut);
    dblTransportadora->setContextMenuPolicy(Qt::ActionsContextMenu);
    dblTransportadora->addAction(MenuTransportadorNovo);
    dblTransportadora->installEventFilter(this);
    ComboBoxFrete->installEventFilter(this);
    ComboBoxUF_VEICULO->installEventFilter(this);
    KvDBEditQtdVolumes = Edit(c, "KvDBEditQtdVolumes", 60);
    KvDBEditEspecie = Edit(c, "KvDBEditEspecie", 90);
    KvDBEditMarca = Edit(c, "KvDBEditMarca", 90);
    KvDBEditPesoBruto = Edit(c, "KvDBEditPesoBruto", 70);
    KvDBEditPesoLiquido = Edit(c, "KvDBEditPesoLiquido", 70);
    g->addWidget(new QLabel(QStringLiteral("Frete"), c), 0, 0);
    g->addWidget(ComboBoxFrete, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Transportador"), c), 0, 3);
    g->addWidget(dblTransportadora, 0, 4, 1, 2);
    g->addWidget(BitBtnNovoTranspo, 0, 6);
    g->addWidget(EditCNPJTransp, 1, 0, 1, 2);
    g->addWidget(EditEndTransp, 1, 2, 1, 2);
    g->addWidget(EditMunicipioTransp, 1, 4);
    g->addWidget(EditUFTransp, 1, 5);
    g->addWidget(EditIETransp, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Placa"), c), 2, 0);
    g->addWidget(KvDBEditPlaca, 2, 1);
    g->addWidget(ComboBoxUF_VEICULO, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("ANTT"), c), 2, 3);
    g->addWidget(KvDBEditANTT, 2, 4);
    g->addWidget(btnVeiculo, 2, 5);
    g->addWidget(KvDBEditQtdVolumes, 3, 0);
    g->addWidget(KvDBEditEspecie, 3, 1);
    g->addWidget(KvDBEditMarca, 3, 2);
    g->addWidget(KvDBEditPesoBruto, 3, 3);
    g->addWidget(KvDBEditPesoLiquido, 3, 4);
    // The signal comes from a choice by the user and not from setCurrentIndex, so loading an
    // invoice writes nothing back. Choosing "9-Sem Ocorrência de Transporte" stores "9" and keeps
    // the full text in the state before the taxes are computed.
    connect(ComboBoxFrete, &QComboBox::activated, this, [this] {
        m_janela.GravaCampo("TIPO_FRETE", ComboBoxFrete->currentText().left(1));
        m_janela.dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
        m_janela.CalculaImpostos();
    });
    connect(dblTransportadora, &QComboBox::activated, this,
            &TSecaoTransporteNFVenda::dblTransportadoraChange);
    connect(KvDBEditPlaca, &QLineEdit::editingFinished, this, &TSecaoTransporteNFVenda::KvDBEditPlacaExit);
    connect(ComboBoxUF_VEICULO, &QComboBox::activated, this,
            [this] { m_janela.GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText()); });
    connect(KvDBEditANTT, &QLineEdit::editingFinished, this,
            [this] { m_janela.GravaCampo("ANTT", KvDBEditANTT->text()); });
    connect(btnVeiculo, &QPushButton::clicked, this, &TSecaoTransporteNFVenda::btnVeiculoClick);
    connect(MenuTransportadorNovo, &QAction::triggered, this,
            &TSecaoTransporteNFVenda::MenuTransportadorNovoClick);
    // The button goes through the action, so button, menu and shortcut share one handler.
    connect(BitBtnNovoTranspo, &QPushButton::clicked, MenuTransportadorNovo, &QAction::trigger);
    for (auto [e, campo] : {std::pair{KvDBEditEspecie, "ESPECIE"}, std::pair{KvDBEditMarca, "MARCA"}})
        connect(e, &QLineEdit::editingFinished, this,
                [this, e, campo] { m_janela.GravaCampo(campo, e->text()); });
    // The editor and the field name are copied into the lambda, because the loop variables are
    // gone by the time the signal arrives.
    for (auto [e, campo] :
         {std::pair{KvDBEditQtdVolumes, "QTD_VOLUM"}, std::pair{KvDBEditPesoBruto, "PES_BRUTO"},
          std::pair{KvDBEditPesoLiquido, "PES_LIQUID"}})
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            Currency v = LeMoeda(e->text());
            // the window being shown or closed has no control of its own to give the focus back to
            if (v < Currency() && !m_janela.dados.estado.bshowing) {
                shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                       platform::MessageKind::Information);
                v = Currency();
                e->setFocus();
            }
            // Written after the correction above: with "-3" typed the user gets the message, zero
            // goes to the field and the editor shows that zero, formatted.
            m_janela.GravaCampo(campo, QVariant::fromValue(v));
            e->setText(TextoMoeda(QVariant::fromValue(v)));
        });
}

// Row r of the dataset becomes entry r + 1 of the combo, after the blank one, with column 0 as the
// entry's data and column 1 as its text. Sorting or filtering one without the other would break
// that link. The selection is lost here, so callers choose an entry again.
void TSecaoTransporteNFVenda::PreencheTransportadoras()
{
    sale_form::TCadastrosNFVenda(m_janela.conexao()).CarregaTransportadoras(cdsTransportadora);
    dblTransportadora->clear();
    dblTransportadora->addItem(QString(), QVariant());
    for (int r = 0; r < cdsTransportadora.recordCount(); ++r)
        dblTransportadora->addItem(cdsTransportadora.valueAt(r, 1).toString(),
                                   cdsTransportadora.valueAt(r, 0));
}

// Answers from the list last loaded, so a carrier registered since then is found after the next
// PreencheTransportadoras.
bool TSecaoTransporteNFVenda::TransportadoraAtiva(int idTransportadora) const
{
    return dblTransportadora->findData(idTransportadora) >= 0;
}

// An id that is not in the list gives index -1, which dblTransportadoraChange treats like the
// blank entry: the editors are cleared and ID_TRANSPORTA is written as null. Showing a carrier
// therefore also writes to the header.
void TSecaoTransporteNFVenda::MostraTransportadora(int idTransportadora)
{
    dblTransportadora->setCurrentIndex(dblTransportadora->findData(idTransportadora));
    dblTransportadoraChange();
}

bool TSecaoTransporteNFVenda::TemTransportadora() const
{
    // Index 0 is the blank entry and -1 means no entry at all, so both answer false.
    return dblTransportadora->currentIndex() > 0;
}

void TSecaoTransporteNFVenda::MostraTransporte()
{
    // With an empty or unknown type the combo keeps its present choice; the state below then
    // copies whatever the combo shows.
    const QString frete = m_janela.Campo("TIPO_FRETE").toString().trimmed();
    for (int i = 0; i < ComboBoxFrete->count(); ++i)
        if (!frete.isEmpty() && ComboBoxFrete->itemText(i).startsWith(frete))
            ComboBoxFrete->setCurrentIndex(i);
    m_janela.dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
    KvDBEditPlaca->setText(m_janela.Campo("PLA_VEICULO").toString());
    // A state that is not found gives -1, which is raised to 0, the blank entry.
    ComboBoxUF_VEICULO->setCurrentIndex(
        qMax(0, ComboBoxUF_VEICULO->findText(m_janela.Campo("UF_VEICULO").toString().trimmed())));
    KvDBEditANTT->setText(m_janela.Campo("ANTT").toString());
    KvDBEditEspecie->setText(m_janela.Campo("ESPECIE").toString());
    KvDBEditMarca->setText(m_janela.Campo("MARCA").toString());
    KvDBEditQtdVolumes->setText(TextoMoeda(m_janela.Campo("QTD_VOLUM")));
    KvDBEditPesoBruto->setText(TextoMoeda(m_janela.Campo("PES_BRUTO")));
    KvDBEditPesoLiquido->setText(TextoMoeda(m_janela.Campo("PES_LIQUID")));
}

void TSecaoTransporteNFVenda::KvDBEditPlacaExit()
{
    // A refused plate is not written, so the header keeps the previous one, and the focus returns
    // to the editor.
    if (!sale_form::PlacaValida(KvDBEditPlaca->text())) {
        shared::ExibeMensagem(QStringLiteral("Placa inválida."), platform::MessageKind::Information);
        KvDBEditPlaca->setFocus();
        return;
    }
    // The stored plate is trimmed and in capitals: "abc1d23" is written as "ABC1D23".
    m_janela.GravaCampo("PLA_VEICULO", KvDBEditPlaca->text().trimmed().toUpper());
}

// Moves the focus on from the carrier box according to how the invoice is paid. True means the
// focus was moved here and the event filter must consume the key; false leaves the key to its
// normal course.
bool TSecaoTransporteNFVenda::dblTransportadoraExit()
{
    const auto &c = m_janela.controlesFaturamento;
    // The controls and callbacks are tested before use because the window may not have set them.
    // Several payment forms are recognised by the visible grid or by the answer "M".
    const bool variasFormas = (c.DBGridPagamentos && c.DBGridPagamentos->isVisible()) ||
                              (c.utilizacaoForma && c.utilizacaoForma() == QLatin1String("M"));
    if (variasFormas && c.versaoLayout && c.versaoLayout() == QLatin1String("4.00")) {
        if (c.BitBtnFormasPagamento && c.BitBtnFormasPagamento->isVisible() &&
            c.BitBtnFormasPagamento->isEnabled()) {
            c.BitBtnFormasPagamento->setFocus(Qt::TabFocusReason);
            return true;
        }
        // With several forms under layout 4.00 the instalment rule below is not tried, even when
        // the button cannot take the focus.
        return false;
    }
    // An entry without a number converts to 0, so it counts as no instalment plan chosen. With a
    // plan chosen, the key follows its normal course.
    if (c.dblParcelamento && c.dblParcelamento->currentData().toInt() <= 0 && c.dblFormaPagtoSis &&
        c.dblFormaPagtoSis->isEnabled()) {
        c.dblFormaPagtoSis->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool TSecaoTransporteNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    // The tip is set as the pointer enters, so it shows the choice of that moment.
    if (objeto == ComboBoxFrete && evento->type() == QEvent::Enter)
        ComboBoxFrete->setToolTip(ComboBoxFrete->currentText());
    // While the list is dropped down Enter must still pick an entry, so the jump to the vehicles
    // button is made with the list closed. It also needs a CFOP beginning with 5 and a button that
    // can take the focus.
    if (objeto == ComboBoxFrete && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // on an exit invoice Enter goes on to the carrier's vehicles
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            !ComboBoxFrete->view()->isVisible() && m_janela.dados.estado.EditCFOP.startsWith(u'5') &&
            btnVeiculo->isEnabled() && btnVeiculo->isVisible()) {
            btnVeiculo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Delete empties the state combo that took it (the vehicle's or the export's shipping state)
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete &&
        (objeto == ComboBoxUF_VEICULO ||
         (m_janela.pnlExportacao && objeto == m_janela.pnlExportacao->dbcbxUF_EMBARQ))) {
        // Selecting by code does not emit the signal that saves the state, so the vehicle's field
        // is emptied explicitly. For the export's combo no field is written here.
        static_cast<QComboBox *>(objeto)->setCurrentIndex(0);
        if (objeto == ComboBoxUF_VEICULO)
            m_janela.GravaCampo("UF_VEICULO", QString());
        return true;
    }
    if (objeto == dblTransportadora && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete) {
            // The blank entry is chosen first because dblTransportadoraChange reads the current
            // index to know that it must clear the carrier.
            dblTransportadora->setCurrentIndex(0);
            dblTransportadoraChange();
            return true;
        }
        if (tecla->key() == Qt::Key_F5) {
            // the carriers read again, the chosen one kept
            const QVariant atual = dblTransportadora->currentData();
            // The refill empties the combo, so the chosen id has to be read before it. If the id
            // is gone from the new list, the blank entry is selected.
            PreencheTransportadoras();
            dblTransportadora->setCurrentIndex(qMax(0, dblTransportadora->findData(atual)));
            return true;
        }
        // Shift+Tab is left out, so going backwards keeps the normal order, and an open list keeps
        // Enter and Tab for itself.
        const bool avanca = ((tecla->key() == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier)) ||
                             tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
                            !dblTransportadora->view()->isVisible();
        if (avanca && dblTransportadoraExit())
            return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void TSecaoTransporteNFVenda::MenuTransportadorNovoClick()
{
    TFormCadFornecedores f(m_janela.conexao(), &m_janela);
    f.setObjectName(QStringLiteral("FormCadFornecedores"));
    f.wid_ramo = 34; // the carriers' line of business
    // When the window has an executaDialogo callback it runs the form in place of exec, and its
    // answer is read in the same way.
    const int resposta = m_janela.executaDialogo ? m_janela.executaDialogo(f) : f.exec();
    if (resposta != QDialog::Accepted)
        return;
    // The combo does not yet know the new carrier, so the list is read again before its id is
    // searched. Cancelling the form returns earlier and leaves list and choice untouched.
    PreencheTransportadoras();
    const int i = dblTransportadora->findData(f.iid_fornecedor);
    if (i >= 0) {
        dblTransportadora->setCurrentIndex(i);
        dblTransportadoraChange();
    }
    dblTransportadora->setFocus();
}

// Brings the editors and ID_TRANSPORTA into line with the combo's current entry. It is reached
// from the user's choice and called directly after a selection made by code.
void TSecaoTransporteNFVenda::dblTransportadoraChange()
{
    // Takes the blank entry off the index: entry 3 is row 2, the blank entry gives -1 and an empty
    // selection -2. Negative rows, and those past the end of the dataset, clear the carrier.
    const int r = dblTransportadora->currentIndex() - 1;
    if (r < 0 || r >= cdsTransportadora.recordCount()) {
        for (QLineEdit *e : {EditCNPJTransp, EditEndTransp, EditMunicipioTransp, EditUFTransp, EditIETransp})
            e->clear();
        ComboBoxUF_VEICULO->setCurrentIndex(0);
        KvDBEditANTT->clear();
        // The ANTT is typed for a carrier, so it is closed until one is chosen.
        KvDBEditANTT->setEnabled(false);
        // An empty variant is written and not 0, so the header says there is no carrier.
        m_janela.GravaCampo("ID_TRANSPORTA", QVariant());
        return;
    }
    auto valor = [this, r](const char *c) {
        return cdsTransportadora.valueAt(r, cdsTransportadora.fieldByName(QString::fromLatin1(c)).index())
            .toString()
            .trimmed();
    };
    EditCNPJTransp->setText(valor("CNPJ"));
    // Collapsing the spaces hides missing parts: an empty type with "Central" and "100" gives
    // "Central 100", without a leading space.
    EditEndTransp->setText(
        (valor("END_TIPO") + u' ' + valor("END_LOGRAD") + u' ' + valor("END_NUMERO")).simplified());
    EditMunicipioTransp->setText(valor("CIDADE"));
    EditUFTransp->setText(valor("UF"));
    EditIETransp->setText(valor("INSC_ESTAD"));
    KvDBEditANTT->setEnabled(true);
    m_janela.GravaCampo("ID_TRANSPORTA", valor("ID_FORNEC").toInt());
    // Set just when a carrier is really shown; the clearing path above leaves the flag as it was.
    m_janela.dados.estado.bTransportadoraExibida = true;
}

void TSecaoTransporteNFVenda::btnVeiculoClick()
{
    // An invoice without a carrier has a null field, which becomes id 0 for the vehicles form.
    const int id = m_janela.Campo("ID_TRANSPORTA").toInt();
    TFormVeiculos d(m_janela.conexao(), id, &m_janela);
    // A carrier with exactly one vehicle has it taken without showing the form. With none or
    // several the form is run, and cancelling it leaves the header as it was.
    if (d.CDSALTERACAO.recordCount() != 1 && !m_janela.ExecutaDialogo(d))
        return;
    if (d.CDSALTERACAO.isEmpty()) {
        // OK on a carrier without vehicles: no plate and no ANTT
        m_janela.GravaCampo("PLA_VEICULO", QString());
        m_janela.GravaCampo("ANTT", QString());
        m_janela.MostraCabecalho();
        KvDBEditPlaca->setFocus();
        return;
    }
    m_janela.GravaCampo("PLA_VEICULO", d.CDSALTERACAO.fieldByName(QStringLiteral("PLA_VEICULO")).asString());
    m_janela.GravaCampo("ANTT", d.CDSALTERACAO.fieldByName(QStringLiteral("ANTT")).asString());
    const QString uf =
        d.CDSALTERACAO.fieldByName(QStringLiteral("UF_VEICULO")).asString().trimmed().toUpper();
    // The search starts at 1, past the blank entry, and an empty state skips the loop, since every
    // text starts with an empty string. Without a match index 0 remains.
    int indice = 0;
    for (int i = 1; i < ComboBoxUF_VEICULO->count() && !uf.isEmpty(); ++i)
        if (ComboBoxUF_VEICULO->itemText(i).startsWith(uf)) {
            indice = i;
            break;
        }
    ComboBoxUF_VEICULO->setCurrentIndex(indice);
    // The field takes the combo's text and not the vehicle's own value, so a state that is not in
    // the list is stored as blank. The header fields are complete before MostraCabecalho is
    // called.
    m_janela.GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText());
    m_janela.MostraCabecalho();
    KvDBEditPlaca->setFocus();
}

} // namespace tavil::backoffice::sale
