/*
 * Finds the customer of a sale invoice and derives from it the state of destination, the IE
 * indicator and the CFOP. EditClienteKeyPress runs the search into cdsCliente and writes
 * ID_CLIENTE when a single row answers; PanelClienteExit then settles the customer and refreshes
 * what depends on it: delivery address, price table, nature and taxes. The current row of
 * cdsCliente is the state the methods share. The "Tag" property of EditCliente carries the code of
 * a customer already settled, and 0 sends the exit step back to the name.
 */
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"

#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

#include "backoffice/documents/sale/rules/cliente_do_fornecedor.h"

namespace tavil::backoffice::sale {

TSecaoDestinatarioNFVenda::TSecaoDestinatarioNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela), dsCliente(std::make_unique<platform::dataset::DataSource>())
{
    auto *g = new QGridLayout(corpo);
    g->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenu(&m_janela);
    menuModos = menu;
    // Choosing one of these modes ends the search by trade name. The action is looked up by its
    // object name when the choice is made, because it is only created after this call and cannot
    // be captured here.
    ModosPesquisa(menu, modoPesquisa, [this](sale_form::TModoPesquisa modo) {
        m_nomeFantasia = false;
        if (QAction *f = m_janela.findChild<QAction *>(QStringLiteral("ProcurarpeloNomeFantasia1")))
            f->setChecked(false);
        PesquisaPainelModo(modo);
    });
    menu->addSeparator();
    QAction *fantasia = menu->addAction(QStringLiteral("Procurar pelo Nome Fantasia"));
    fantasia->setObjectName(QStringLiteral("ProcurarpeloNomeFantasia1"));
    fantasia->setCheckable(true);
    PanelCliente = PainelPesquisa(corpo, "PanelCliente", EditCliente, "EditCliente", DBGridCliente,
                                  "DBGridCliente", menu);
    dsCliente->setDataSet(&cdsCliente);
    DBGridCliente->setDataSource(dsCliente.get());
    g->addWidget(new QLabel(QStringLiteral("Cliente"), corpo), 0, 0);
    g->addWidget(PanelCliente, 0, 1, 1, 4);
    lblAtacado = new QLabel(QStringLiteral("Atacado"), corpo);
    lblAtacado->setObjectName(QStringLiteral("lblAtacado"));
    lblAtacado->hide();
    g->addWidget(lblAtacado, 0, 5);
    KvDBEditIE = Edit(corpo, "KvDBEditIE", 136, true);
    lblContribuinte = new QLabel(QStringLiteral("-"), corpo);
    lblContribuinte->setObjectName(QStringLiteral("lblContribuinte"));
    g->addWidget(new QLabel(QStringLiteral("IE"), corpo), 1, 0);
    g->addWidget(KvDBEditIE, 1, 1);
    g->addWidget(lblContribuinte, 1, 2, 1, 2);
    // the window's delivery-address choice has its box here
    m_janela.enderecoEntrega = new TEscolhaEnderecoEntregaNFVenda(m_janela, corpo);
    DBCheckBoxProd_Rev = new QCheckBox(QStringLiteral("Produtos para consumidor final"), corpo);
    DBCheckBoxProd_Rev->setObjectName(QStringLiteral("DBCheckBoxProd_Rev"));
    g->addWidget(m_janela.enderecoEntrega->dbchbxEnderecoEntrega, 2, 1);
    g->addWidget(DBCheckBoxProd_Rev, 2, 2, 1, 2);
    dbcbxIND_PRES = new QComboBox(corpo);
    dbcbxIND_PRES->setObjectName(QStringLiteral("dbcbxIND_PRES"));
    dbcbxIND_PRES->addItems({QStringLiteral("0 - Não se aplica (ex.: NF complementar ou de ajuste)"),
                             QStringLiteral("1 - Operação Presencial"),
                             QStringLiteral("2 - Operação não presencial, pela Internet"),
                             QStringLiteral("3 - Operação não presencial, Teleatendimento"),
                             QStringLiteral("5 - Operação presencial, fora do estabelecimento;"),
                             QStringLiteral("9 - Operação não presencial, outros.")});
    bitBtnMarketplace = Botao(corpo, "bitBtnMarketplace", QStringLiteral("&Marketplace"));
    btnLocalRetiradaEntrega =
        Botao(corpo, "btnLocalRetiradaEntrega", QStringLiteral("Informar local de Retirada/Entrega"));
    btnClienteAlterar = Botao(corpo, "btnClienteAlterar", QStringLiteral("Alterar cadastro"));
    btnClienteHistorico = Botao(corpo, "btnClienteHistorico", QStringLiteral("Histórico"));
    btnClienteAlterar->setEnabled(false);
    btnClienteHistorico->setEnabled(false);
    BitBtnNovoCliente = Botao(corpo, "BitBtnNovoCliente", QStringLiteral("Novo cliente"));
    BitBtnNovoCliente->setToolTip(QStringLiteral("Novo cliente... (Insert)"));
    btnClienteMensagem = Botao(corpo, "btnClienteMensagem", QStringLiteral("Mensagem"));
    btnClienteMensagem->setEnabled(false);
    g->addWidget(btnClienteAlterar, 1, 4);
    g->addWidget(btnClienteHistorico, 1, 5);
    btnCashback = Botao(corpo, "btnCashback", QStringLiteral("Cashback"));
    btnCashback->setToolTip(QStringLiteral("Consulta Cashback do Cliente"));
    btnCashback->setEnabled(false);
    g->addWidget(BitBtnNovoCliente, 2, 4);
    g->addWidget(btnClienteMensagem, 2, 5);
    g->addWidget(dbcbxIND_PRES, 3, 1, 1, 2);
    g->addWidget(bitBtnMarketplace, 3, 3);
    g->addWidget(btnLocalRetiradaEntrega, 3, 4, 1, 2);
    g->addWidget(btnCashback, 4, 5);

    EditCliente->installEventFilter(this);
    connect(fantasia, &QAction::toggled, this, [this](bool marcado) { m_nomeFantasia = marcado; });
    // The list's row chosen by double-click or Enter: as if its code were typed, then the field's exit step
    // (state of destination, IE indicator).
    shared::EscolheNaLista(DBGridCliente, [this] {
        EditCliente->setText(cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asString().trimmed());
        EditClienteKeyPress(Qt::Key_Return);
        // A list still on display means the search left the choice open, so the exit step waits
        // until the list is gone.
        if (!DBGridCliente->isVisible())
            PanelClienteExit();
    });
    // In the list: Esc goes back to the search, Ctrl and Delete do nothing; the search shows the row reached
    // by the keys; a click takes the row into the invoice.
    shared::VoltaParaPesquisaComEsc(DBGridCliente, EditCliente);
    DBGridCliente->installEventFilter(this);
    connect(DBGridCliente, &QAbstractItemView::clicked, this, [this] {
        if (!TemCliente())
            return;
        m_janela.GravaCampo("ID_CLIENTE", cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).value());
        EditCliente->setText(cdsCliente.fieldByName(QStringLiteral("NOME")).asString());
    });
    // Connected after addItems on purpose: filling an empty combo box selects its first item and
    // emits this signal, which would write IND_PRES while the window is still being built.
    connect(dbcbxIND_PRES, &QComboBox::currentIndexChanged, this, [this] {
        const QString t = dbcbxIND_PRES->currentText();
        bitBtnMarketplace->setEnabled(IndicadorPresencaInformado(t));
        // Only the leading digit is stored: "5 - Operação presencial, fora do estabelecimento;"
        // writes "5". With no item selected the text is empty and so is the value written.
        m_janela.GravaCampo("IND_PRES", t.left(1));
    });
    connect(bitBtnMarketplace, &QPushButton::clicked, this,
            [this] { m_janela.referencias->bitBtnMarketplaceClick(); });
    connect(BitBtnNovoCliente, &QPushButton::clicked, this,
            &TSecaoDestinatarioNFVenda::BitBtnNovoClienteClick);
    connect(btnClienteAlterar, &QPushButton::clicked, this,
            &TSecaoDestinatarioNFVenda::btnClienteAlterarClick);
    connect(btnClienteHistorico, &QPushButton::clicked, this,
            &TSecaoDestinatarioNFVenda::btnClienteHistoricoClick);
    // The customer's history, cash-back and change buttons, while a customer is shown.
    connect(EditCliente, &QLineEdit::textChanged, &m_janela, &TFormNFVenda::dsNFVendaDataChange);
    // The cast gives null when the billing section is absent or is another kind of widget, and the
    // click then does nothing.
    connect(btnCashback, &QPushButton::clicked, this, [this] {
        if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(m_janela.SecaoFaturamento()))
            w->faturamento().btnCashbackClick(EditCliente->text());
    });
    // The tooltip is where MostraSituacaoCliente keeps the customer's message, so the click shows
    // whatever was put there last.
    connect(btnClienteMensagem, &QPushButton::clicked, this, [this] {
        shared::MostraMensagem(btnClienteMensagem->toolTip(), platform::MessageKind::Information);
    });
    connect(btnLocalRetiradaEntrega, &QPushButton::clicked, &m_janela,
            &TFormNFVenda::btnLocalRetiradaEntregaClick);
    // The field holds the opposite of the box: checked (final consumer) writes "N", unchecked
    // writes "S". The taxes are recalculated at once because the change bears on them.
    connect(DBCheckBoxProd_Rev, &QCheckBox::clicked, this, [this](bool marcado) {
        m_janela.GravaCampo("PROD_REV", marcado ? QStringLiteral("N") : QStringLiteral("S"));
        m_janela.CalculaImpostos();
    });
}

// Defaulted here and not in the class, since the unique_ptr needs the complete DataSource type to
// delete it.
TSecaoDestinatarioNFVenda::~TSecaoDestinatarioNFVenda() = default;

// Tells that the last search left rows, not that one was chosen: with several customers found it
// is already true while the invoice may still hold another one.
bool TSecaoDestinatarioNFVenda::TemCliente() const
{
    return cdsCliente.active() && !cdsCliente.isEmpty();
}

// Loads the customer of an invoice by its code, through the same search as typing it. The flag is
// up during that call so that the seller of the invoice is not replaced by the one in the
// customer's registration.
void TSecaoDestinatarioNFVenda::LeClienteDaNota(int idCliente)
{
    EditCliente->setText(QString::number(idCliente));
    m_pesquisandoCliente = true;
    EditClienteKeyPress(Qt::Key_Return);
    m_pesquisandoCliente = false;
}

// Serves both the search field and the list. Apart from the name copied from the list below,
// events of the list go on to the default handling, and everything after the second test concerns
// EditCliente alone.
bool TSecaoDestinatarioNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    // Done on the release of the key, when the press has already moved the list to its new row; on
    // the press the name would still be that of the row before.
    if (objeto == DBGridCliente && evento->type() == QEvent::KeyRelease && DBGridCliente->hasFocus() &&
        TemCliente())
        EditCliente->setText(cdsCliente.fieldByName(QStringLiteral("NOME")).asString());
    if (objeto != EditCliente)
        return QObject::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // A key refused here is consumed, so it neither reaches the text nor lets go of the
        // customer found.
        if (RecusaAspas(*k))
            return true;
        if (k->key() == Qt::Key_Insert) {
            BitBtnNovoClienteClick();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditClienteKeyPress(Qt::Key_Return);
            return true;
        }
        // Down goes into the list of customers found, on its next row; without the list, to the next field
        if (k->key() == Qt::Key_Down) {
            if (DBGridCliente->isVisible() && TemCliente()) {
                DBGridCliente->setFocus(Qt::TabFocusReason);
                if (cdsCliente.recNo() < cdsCliente.recordCount())
                    cdsCliente.next();
            } else {
                // This event passes through this same filter again. It carries no text, so it does
                // not count as typing: the Tag and the colour stay, and the field's default
                // handling moves the focus on.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(EditCliente, &tab);
            }
            return true;
        }
        // a typed key lets go of the customer found: its code, and the red of open receivables
        if (!k->text().isEmpty()) {
            EditCliente->setProperty("Tag", 0);
            PintaCliente(false);
        }
    } else if (evento->type() == QEvent::KeyRelease &&
               static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F7) {
        // F7 opens or closes the recipient
        m_janela.ExpandePainel(m_janela.PanelDestinatario);
        return true;
    } else if (evento->type() == QEvent::FocusOut && !m_janela.dados.estado.bshowing) {
        // A context menu opening or a switch to another window also takes the focus away, but the
        // user has not finished with the customer, so neither runs the exit step.
        auto *f = static_cast<QFocusEvent *>(evento);
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) {
            QWidget *novo = QApplication::focusWidget();
            if (!(novo && PanelCliente->isAncestorOf(novo)))
                QMetaObject::invokeMethod(
                    this, [this] { PanelClienteExit(); }, Qt::QueuedConnection);
        }
    } else if (evento->type() == QEvent::FocusIn) {
        // Remembers which customer the invoice had on entry, with 0 for none; PanelClienteExit
        // compares it with the one found to decide whether the delivery address still applies.
        id_cliente = qMax(0, m_janela.Campo("ID_CLIENTE").toInt());
    }
    return QObject::eventFilter(objeto, evento);
}

// A new mode repeats the search at once when the field has the focus or holds text. With blank
// text the call ends before any query.
void TSecaoDestinatarioNFVenda::PesquisaPainelModo(sale_form::TModoPesquisa modo)
{
    modoPesquisa = modo;
    if (EditCliente->hasFocus() || !EditCliente->text().trimmed().isEmpty())
        EditClienteKeyPress(Qt::Key_Return);
}

// Searches for the typed text and ends in one of four ways: no rows, a first row that does not
// correspond to the text, one row, or several. Only the single row is written to the invoice; in
// the other cases ID_CLIENTE is left as it was.
void TSecaoDestinatarioNFVenda::EditClienteKeyPress(int key)
{
    // The key value 999 asks for the trade-name search in this one call, whatever the menu says.
    // While the menu option is on, every key value passed to this method starts a search, not just
    // Return and Enter.
    const bool fantasia = key == 999 || m_nomeFantasia;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && !fantasia) {
        EditCliente->setProperty("Tag", 0);
        return;
    }
    lblAtacado->hide();
    const QString texto = EditCliente->text();
    if (texto.trimmed().isEmpty()) {
        EditCliente->setProperty("Tag", 0);
        return;
    }
    sale_form::TOpcoesPesquisa op;
    op.modo = modoPesquisa;
    // The Tag has to be read before the text is replaced and the outcome is handled below, where
    // it is reset to 0 in several branches.
    op.tagId = EditCliente->property("Tag").toInt();
    op.nomeFantasia = fantasia;
    const sale_form::TPesquisaPainel p = sale_form::MontaPesquisaPainel(TPainelPesquisa::Cliente, texto, op);
    EditCliente->setText(p.textoEdit);
    DBGridCliente->setVisible(p.desdobraGrade);
    DBGridCliente->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 295},
                               GridColumn{QStringLiteral("ID_CLIENTE"), QStringLiteral("Código"), 45}});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shared::CarregaDataSet(m_janela.m_conexao, cdsCliente, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    DBGridCliente->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 295},
                               GridColumn{QStringLiteral("ID_CLIENTE"), QStringLiteral("Código"), 45}});
    if (cdsCliente.isEmpty()) {
        EditCliente->setProperty("Tag", 0);
        // The text stays, selected, so that the next key typed replaces it.
        EditCliente->selectAll();
        return;
    }
    cdsCliente.first();
    auto campo = [this](const char *c) {
        return cdsCliente.fieldByName(QString::fromLatin1(c)).asString().trimmed();
    };
    // The row is reduced to what a search may have been aimed at: name, code, the two telephones
    // and the two documents. The comparison below accepts or refuses it as a whole.
    const sale_form::TLinhaPesquisada linha{campo("NOME"),
                                            campo("ID_CLIENTE"),
                                            {campo("FONE_COMER"), campo("FONE_FAX")},
                                            {campo("CPF"), campo("CNPJ")}};
    // Just the first row is compared, with the text as MontaPesquisaPainel rewrote it. On a
    // mismatch nothing is written, and the keyboard goes to the list when there is one on display.
    if (!sale_form::CorrespondePesquisa(EditCliente->text(), linha)) {
        EditCliente->setProperty("Tag", 0);
        if (DBGridCliente->isVisible())
            DBGridCliente->setFocus();
        return;
    }
    // With two or more rows nothing is chosen here: the user picks from the list, or
    // EscolheEntreClientesEncontrados does it from the rows already loaded.
    if (cdsCliente.recordCount() == 1) {
        EditCliente->setText(campo("NOME"));
        const int id = campo("ID_CLIENTE").toInt();
        // only a nature that requires the delivery address refuses a customer without one (the switch
        // itself, left on for the previous customer, does not)
        const auto *exigeEntrega =
            m_janela.natureza->cdsNat_Operacao.active() && !m_janela.natureza->cdsNat_Operacao.isEmpty()
                ? m_janela.natureza->cdsNat_Operacao.findField(QStringLiteral("UTILIZAR_END_ENTREGA"))
                : nullptr;
        // The order of the tests spares the query: a missing column, a null or any value other
        // than "S" lets the customer through, and the address is only looked up when the nature
        // demands it.
        if (exigeEntrega && !exigeEntrega->isNull() &&
            exigeEntrega->asString().trimmed() == QLatin1String("S") &&
            !sale_form::TCadastrosNFVenda(m_janela.conexao()).ClienteTemEnderecoEntrega(id)) {
            shared::MostraMensagem(
                QStringLiteral(
                    "Natureza de operação configurada para utilizar endereço de entrega. Verifique e "
                    "cadastre o endereço de entrega do cliente."),
                platform::MessageKind::Information);
            return;
        }
        m_janela.GravaCampo("ID_CLIENTE", id);
        // With Tag 0 the exit step goes by the name. The text was just set from the row, so it
        // finds the two equal and reuses the loaded row without another query.
        EditCliente->setProperty("Tag", 0);
        lblAtacado->setVisible(campo("ID_TIPO") == QLatin1String("11"));
        DBGridCliente->hide();
        if (m_janela.Tag == 0 && !m_pesquisandoCliente) {
            const QVariant vendedor = cdsCliente.fieldByName(QStringLiteral("ID_FUNCIONARIO")).value();
            // The seller of the registration is taken only if the window's list of sellers has it
            // and it differs from the one in the invoice. A seller already present is replaced
            // with a notice; an empty one is filled in silently.
            if (!vendedor.isNull() && m_janela.emissaoNota->TemVendedor(vendedor) &&
                m_janela.Campo("ID_VENDEDOR") != vendedor) {
                if (!m_janela.Campo("ID_VENDEDOR").isNull())
                    shared::MostraMensagem(
                        QStringLiteral("O vendedor será alterado para o qual está no cadastro do "
                                       "cliente selecionado."),
                        platform::MessageKind::Information);
                m_janela.GravaCampo("ID_VENDEDOR", vendedor);
                m_janela.emissaoNota->EscolheVendedor(vendedor);
            }
        }
        // Moving the focus is more than a convenience: when the field loses it, the event filter
        // queues PanelClienteExit, which completes the choice made here.
        if (m_janela.fraPesqTabelaPrecos->bUsar_Tab_Preco()) {
            m_janela.fraPesqTabelaPrecos->edtTab_Preco->setFocus();
        } else {
            // on in reading order: the control after the customer's panel that takes typing or a choice
            for (QWidget *w = PanelCliente->nextInFocusChain(); w && w != PanelCliente;
                 w = w->nextInFocusChain()) {
                // Passes over whatever the Tab key could not usefully reach: the panel's own
                // children, other windows, hidden or disabled controls, and those without Tab
                // focus. One with a focus proxy is skipped too, since it would only hand the focus
                // to another widget. The chain is a ring, so coming back to the panel ends the
                // loop with the focus unmoved.
                if (PanelCliente->isAncestorOf(w) || w->window() != m_janela.window() ||
                    !w->isVisibleTo(m_janela.window()) || !w->isEnabled() ||
                    !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                    continue;
                if (const auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly())
                    continue;
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // Reached with one row or with several, in which case it reads the addresses of the first; the
    // early returns above skip it.
    m_janela.enderecoEntrega->LeEnderecosEntrega(campo("ID_CLIENTE").toInt());
}

// Works out the state the taxes are based on and leaves it in the window's shared state. Without a
// customer the optional stays empty and the rule has only the issuer's state to go by.
void TSecaoDestinatarioNFVenda::DefineEstadoDestino()
{
    std::optional<sale_form::TClienteDestino> cliente;
    if (cdsCliente.active() && !cdsCliente.isEmpty()) {
        cliente = sale_form::TClienteDestino{cdsCliente.fieldByName(QStringLiteral("UF")).asString(),
                                             cdsCliente.fieldByName(QStringLiteral("RG_IE")).asString(),
                                             cdsCliente.fieldByName(QStringLiteral("CPF")).asString()};
        // From now on the customer is known by code, so the next exit step writes it without going
        // by the name. A typed key sets the Tag back to 0.
        EditCliente->setProperty("Tag", cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
    }
    m_janela.dados.estado.sEstado = sale_form::DefineEstadoDestino(m_janela.ufEmitente, cliente);
    // the taxes follow the state the goods go to (a contributor's own state when it takes them)
    const TEnderecoEntrega *entrega = m_janela.enderecoEntrega->Atual();
    if (cliente && m_janela.enderecoEntrega->dbchbxEnderecoEntrega->isChecked() && entrega &&
        sIndIEClientePJ.trimmed() != QLatin1String("1")) {
        // The address's state is normalised before use: " rj" becomes "RJ". A blank one leaves the
        // state decided above in place.
        const QString uf = entrega->UF.trimmed().toUpper();
        if (!uf.isEmpty())
            m_janela.dados.estado.sEstado = uf;
    }
}

// Gathers the window's Tag, the invoice's own indicator and the customer's registration for
// sale_form::DefineIndicadorIE, which decides, and then spreads the answer over the member, the
// window's state, the flags and the label.
void TSecaoDestinatarioNFVenda::DefineIndicadorIE()
{
    sale_form::TEntradaIndicadorIE e;
    e.tagForm = m_janela.Tag;
    e.sTipoCont = m_janela.m_parametros.sTipoCont;
    e.indIENota = m_janela.Campo("IND_IE_DEST").toString();
    const bool temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    if (temCliente) {
        e.temCliente = true;
        const int id = cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        if (const auto pj = sale_form::TCadastrosNFVenda(m_janela.m_conexao).ClientePJ(id)) {
            e.temPJ = true;
            e.pjInscEstad = pj->inscEstad;
            e.pjIndIE = pj->indIE;
        }
        // Assigned even when the customer has no PJ record, so that the indicator of the customer
        // before does not linger.
        sIndIEClientePJ = e.pjIndIE;
        e.rgIE = cdsCliente.fieldByName(QStringLiteral("RG_IE")).asString();
        e.uf = cdsCliente.fieldByName(QStringLiteral("UF")).asString();
        KvDBEditIE->setText(cdsCliente.fieldByName(QStringLiteral("INSC_ESTAD")).asString());
    }
    const sale_form::TIndicadorIE r = sale_form::DefineIndicadorIE(e);
    sIND_IE_DEST = r.sIND_IE_DEST;
    m_janela.dados.estado.sIND_IE_DEST = r.sIND_IE_DEST;
    // When the rule marks nothing, the flags and the label keep their earlier values. Otherwise at
    // most one flag ends up true: a mark that is neither NaoContribuinte nor Isento clears both.
    if (r.marcado != sale_form::TItemContribuinte::Nenhum) {
        m_janela.dados.estado.NaoContribuinte1 = r.marcado == sale_form::TItemContribuinte::NaoContribuinte;
        m_janela.dados.estado.Isento1 = r.marcado == sale_form::TItemContribuinte::Isento;
        lblContribuinte->setText(sale_form::RotuloContribuinte(r.marcado));
    }
    KvDBEditIE->setFixedWidth(r.larguraEstrangeiro ? 136 : 110);
}

// Settles a search that found several customers without asking the user. It answers false when
// fewer than two rows are loaded, and true otherwise, even if the row reached has a blank name and
// nothing was written.
bool TSecaoDestinatarioNFVenda::EscolheEntreClientesEncontrados(const QString &nome)
{
    if (!cdsCliente.active() || cdsCliente.recordCount() < 2)
        return false;
    cdsCliente.first();
    const auto nomeAtual = [this] {
        return cdsCliente.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    };
    // Takes the first name that begins with the text, ignoring case: among "ALFA LTDA" and "ALFA
    // NORTE", "alfa n" stops at the second. If none does, the loop ends at eof and the first row
    // is used.
    if (!nome.isEmpty()) {
        for (; !cdsCliente.eof(); cdsCliente.next())
            if (nomeAtual().startsWith(nome, Qt::CaseInsensitive))
                break;
        if (cdsCliente.eof())
            cdsCliente.first();
    }
    if (!nomeAtual().isEmpty()) {
        const int id = int(cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        EditCliente->setText(nomeAtual());
        m_janela.GravaCampo("ID_CLIENTE", id);
        // The code goes into the Tag so that the exit step uses exactly this row; by name alone it
        // could not tell two namesakes apart.
        EditCliente->setProperty("Tag", id);
    }
    return true;
}

// Settles the customer when the field is left. The order is binding: first the row in cdsCliente,
// then state and indicator taken from it, then the steps that build on them, with nature and taxes
// last.
void TSecaoDestinatarioNFVenda::PanelClienteExit()
{
    sIND_IE_DEST.clear();
    DBGridCliente->hide();
    const QString texto = EditCliente->text().trimmed();
    // An empty field drops the delivery address and disables the internal-sale box, then tells the
    // listener. No state, indicator or tax is worked out on this path.
    if (texto.isEmpty()) {
        m_janela.enderecoEntrega->Desmarca();
        m_janela.natureza->cbVendaInterna->setEnabled(false);
        if (m_janela.aoMudarCliente)
            m_janela.aoMudarCliente();
        return;
    }
    const int tag = EditCliente->property("Tag").toInt();
    // A positive Tag was taken from a row of cdsCliente by this class, so the code is written
    // without a new query.
    if (tag > 0) {
        m_janela.GravaCampo("ID_CLIENTE", tag);
    } else {
        // The query is repeated only if the loaded row does not bear the name in the field, as
        // when text was typed and the field left without Return.
        if (!cdsCliente.active() || cdsCliente.isEmpty() ||
            cdsCliente.fieldByName(QStringLiteral("NOME")).asString().trimmed().toUpper() !=
                texto.toUpper()) {
            const sale_form::TPesquisaPainel p =
                sale_form::MontaLigacaoPainel(TPainelPesquisa::Cliente, texto);
            shared::CarregaDataSet(m_janela.m_conexao, cdsCliente, p.sql, p.valores);
        }
        // Part of a name is enough: "NORTE" is accepted for "ALFA NORTE LTDA". The test covers the
        // current row only.
        if (!cdsCliente.isEmpty() && cdsCliente.fieldByName(QStringLiteral("NOME"))
                                         .asString()
                                         .trimmed()
                                         .toUpper()
                                         .contains(texto.toUpper())) {
            m_janela.GravaCampo("ID_CLIENTE",
                                cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        } else {
            shared::MostraMensagem(QStringLiteral("%1 não encontrado").arg(QStringLiteral("Cliente")),
                                   platform::MessageKind::Information);
            // Closing the set makes the rest of the method see no customer: the field is emptied
            // and the state is defined without one.
            if (cdsCliente.active())
                cdsCliente.close();
            // a supplier with the document typed is offered as a new customer
            const int novo = sale_form::ClienteDoFornecedor(m_janela.m_conexao, texto);
            if (novo != 0) {
                EditCliente->setText(QString::number(novo));
                EditCliente->setProperty("Tag", 0);
                EditClienteKeyPress(Qt::Key_Return);
                // The search has put the new customer's name in the field and its row in
                // cdsCliente, so the second pass takes the matching branch and does not come back
                // here. The code is checked first to be sure it is that customer who was loaded.
                if (cdsCliente.active() && !cdsCliente.isEmpty() &&
                    cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() == novo) {
                    PanelClienteExit();
                    return;
                }
            }
        }
    }
    EditCliente->setText(cdsCliente.active() && !cdsCliente.isEmpty()
                             ? cdsCliente.fieldByName(QStringLiteral("NOME")).asString().trimmed()
                             : QString());
    DefineEstadoDestino();
    DefineIndicadorIE();
    // A buyer who is no contributor of the ICMS buys as a final consumer (the authority refuses any other
    // operation with one): the box the invoice before it left unchecked, for a reseller, is checked again.
    if (sIND_IE_DEST == QLatin1String("9") && cdsCliente.active() && !cdsCliente.isEmpty() &&
        !DBCheckBoxProd_Rev->isChecked()) {
        // setChecked emits no clicked signal, so the box's own handler does not run; the field and
        // the taxes have to be brought up to date here.
        DBCheckBoxProd_Rev->setChecked(true);
        m_janela.GravaCampo("PROD_REV", QStringLiteral("N"));
        m_janela.CalculaImpostos();
    }
    if (cdsCliente.active() && !cdsCliente.isEmpty()) {
        const QString uf = cdsCliente.fieldByName(QStringLiteral("UF")).asString().trimmed().toUpper();
        // The customer's price table is applied only with the window's Tag at 0, outside a cloning
        // (iNF_Clonar above 0) and when both the table and the nature call for it.
        if (m_janela.Tag == 0 && m_janela.iNF_Clonar <= 0 && !m_pesquisandoCliente &&
            m_janela.fraPesqTabelaPrecos->bUsar_Tab_Preco() && m_janela.NaturezaAplicaTabPreco()) {
            m_janela.ItensParaTabelaPreco();
            m_janela.fraPesqTabelaPrecos->Define_TabelaPreco_Cliente(RegistroAtual(cdsCliente), false);
            m_janela.fraPesqTabelaPrecos->AtualizaEdicao();
        }
        // The internal-sale box only makes sense for a customer of another state. With the issuer
        // in "SP", a customer in "sp" disables and unchecks it, while one in "RJ" enables it and
        // leaves the tick as it was.
        const bool outraUF = uf != m_janela.ufEmitente.toUpper();
        m_janela.natureza->cbVendaInterna->setEnabled(outraUF);
        if (!outraUF)
            m_janela.natureza->cbVendaInterna->setChecked(false);
        KvDBEditIE->setToolTip(QString());
        // another customer: the previous one's delivery address no longer applies
        const int atual = cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        // Entering with customer 15 and leaving with 22 drops the address; going from none (0) to
        // 22 does not. The code is then updated, because this method can run again without the
        // field regaining the focus.
        if (id_cliente > 0 && id_cliente != atual)
            m_janela.enderecoEntrega->Desmarca();
        id_cliente = atual;
    }
    MostraSituacaoCliente();
    if (m_janela.aoMudarCliente)
        m_janela.aoMudarCliente();
    // With a nature filled in, its own exit step runs in place of the direct tax calculation, now
    // that the customer's data are in place.
    if (!m_janela.natureza->EditNatOperacao->text().trimmed().isEmpty())
        m_janela.natureza->PanelNatOperacaoExit();
    else
        m_janela.CalculaImpostos();
}

void TSecaoDestinatarioNFVenda::PintaCliente(bool emAberto)
{
    // a customer with open receivables reads in red
    QPalette p = EditCliente->palette();
    p.setColor(QPalette::Text, emAberto ? QColor(238, 17, 72) : QColor(6, 6, 6));
    EditCliente->setPalette(p);
    // Kept as a property besides the colour, so the condition can be read from the field without
    // comparing palettes.
    EditCliente->setProperty("emAberto", emAberto);
}

// Also clears what the previous customer left: without a row the code is 0, the receivables query
// is skipped, the text returns to its normal colour and the message button is disabled.
void TSecaoDestinatarioNFVenda::MostraSituacaoCliente()
{
    const bool temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    const int id = temCliente ? cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger() : 0;
    const bool emAberto = id > 0 && sale_form::TCadastrosNFVenda(m_janela.conexao()).ClienteEmAberto(id);
    PintaCliente(emAberto);
    const QString mensagem =
        temCliente ? cdsCliente.fieldByName(QStringLiteral("MENSAGEM")).asString().trimmed() : QString();
    btnClienteMensagem->setToolTip(mensagem);
    btnClienteMensagem->setEnabled(!mensagem.isEmpty());
}

// --- recipient's buttons -----------------------------------------------------------------------------------

void TSecaoDestinatarioNFVenda::BitBtnNovoClienteClick()
{
    // The Insert key calls this method directly, so a disabled button has to be respected here as
    // well.
    if (!BitBtnNovoCliente->isEnabled())
        return;
    TFormCadClientes f(m_janela.m_conexao, &m_janela);
    f.Tag = 0;
    // Any result other than 1, the value of QDialog::Accepted, leaves the field and the invoice
    // untouched.
    if (m_janela.executaDialogo(f) != 1)
        return;
    EditCliente->setText(f.CDSCLIENTE.campos.value(QStringLiteral("NOME")).toString().trimmed());
    // Tag 0 lets go of the customer found before, so the search goes by the recorded name. If
    // other customers share it, the search does not settle on one.
    EditCliente->setProperty("Tag", 0);
    EditClienteKeyPress(Qt::Key_Return);
}

void TSecaoDestinatarioNFVenda::btnClienteAlterarClick()
{
    // Changing a registration demands full access to module 1; any lesser level is refused. The
    // history below is more lenient and refuses only those with no access.
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 1) !=
        QLatin1String(shared::kAcessoCompleto)) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return;
    }
    // The code comes from the invoice, not from the text in the field, which may hold a search not
    // yet settled.
    const int idCliente = m_janela.Campo("ID_CLIENTE").toInt();
    if (idCliente <= 0)
        return;
    TFormCadClientes f(m_janela.m_conexao, &m_janela);
    f.Tag = idCliente;
    m_janela.executaDialogo(f);
    // the registration as it now stands
    EditCliente->setText(QString::number(idCliente));
    EditCliente->setProperty("Tag", 0);
    // The registration is read again whatever the dialog answered. The flag keeps this reload from
    // swapping the invoice's seller for the customer's.
    m_pesquisandoCliente = true;
    EditClienteKeyPress(Qt::Key_Return);
    m_pesquisandoCliente = false;
}

void TSecaoDestinatarioNFVenda::btnClienteHistoricoClick()
{
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 10) ==
        QLatin1String(shared::kSemAcesso)) {
        shared::MostraMensagem(
            QStringLiteral("Usuário sem permissão de acesso ao módulo de Contas a Receber."),
            platform::MessageKind::Information);
        return;
    }
    if (EditCliente->text().trimmed().isEmpty())
        return;
    const int idCliente = m_janela.Campo("ID_CLIENTE").toInt();
    const QString classe = QStringLiteral("TFormHistoricoCliente");
    // The history form is opened by its registered name, so its presence is checked first and its
    // absence ends in a message.
    if (!shared::FormularioInstalado(classe)) {
        shared::MostraMensagem(QStringLiteral("O histórico do cliente não está disponível nesta versão."),
                               platform::MessageKind::Information);
        return;
    }
    // Without a customer in the invoice, a number typed in the field serves as the code: "152"
    // opens customer 152. A name converts to 0.
    shared::AbreFormularioRegistrado(classe, shared::TModoAbertura::Modal, &m_janela,
                                     idCliente > 0 ? idCliente : EditCliente->text().trimmed().toInt());
}

// Adapts the CFOP to the customer's destination. The method only collects the nature, the two
// parties, the delivery address and the choices made in the window; sale_form::AjustaCFOPDestino
// decides, calling back to ExisteCFOP to test a code.
void TSecaoDestinatarioNFVenda::AjustaCFOPCliente()
{
    sale_form::TEntradaCFOPDestino e;
    e.cfopNatureza =
        m_janela.natureza->cdsNat_Operacao.active() && !m_janela.natureza->cdsNat_Operacao.isEmpty()
            ? m_janela.natureza->cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()
            : QString();
    e.cfopTrabalho = m_janela.dados.estado.EditCFOP;
    e.temCliente = cdsCliente.active() && !cdsCliente.isEmpty();
    if (e.temCliente) {
        e.cnpjCliente = cdsCliente.fieldByName(QStringLiteral("CNPJ")).asString();
        e.ufCliente = cdsCliente.fieldByName(QStringLiteral("UF")).asString();
    }
    e.cnpjEmitente = m_janela.cnpjEmitente;
    e.ufEmitente = m_janela.ufEmitente;
    e.usaEnderecoEntrega = m_janela.enderecoEntrega->dbchbxEnderecoEntrega->isChecked();
    // The address's data are passed whenever there is one, even with the box unchecked;
    // usaEnderecoEntrega tells separately whether the user chose it.
    if (const TEnderecoEntrega *entrega = m_janela.enderecoEntrega->Atual()) {
        e.temEnderecoEntrega = true;
        e.ufEntrega = entrega->UF;
        e.indIEEntrega = sIndIEClientePJ;
    }
    e.vendaInterna = m_janela.natureza->cbVendaInterna->isChecked();
    e.mostrouMensagem = m_janela.dados.estado.MostrouMSG_CliUF;
    const sale_form::TResultadoCFOPDestino r =
        sale_form::AjustaCFOPDestino(e, [this](const QString &c) { return m_janela.ExisteCFOP(c); });
    // The flag goes into the rule and its answer is kept, so the next call knows whether the
    // message about the customer's state was already shown.
    m_janela.dados.estado.MostrouMSG_CliUF = r.mostrouMensagem;
    if (!r.mensagem.isEmpty()) {
        shared::MostraMensagem(r.mensagem, platform::MessageKind::Information);
        m_janela.natureza->EditNatOperacao->setFocus();
    }
    // The result is stored in both places: the window's state, which the next call reads as
    // cfopTrabalho, and the field the user sees.
    m_janela.dados.estado.EditCFOP = r.cfop;
    m_janela.natureza->EditCFOP->setText(r.cfop);
}

} // namespace tavil::backoffice::sale
