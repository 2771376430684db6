/*
 * Searches the operation nature inside the sale window and carries the chosen row into the
 * invoice. Enter loads the matches into cdsNat_Operacao and, when the first row matches the text,
 * AplicaNatureza takes it at once; otherwise the user picks from the list. Leaving the panel runs
 * PanelNatOperacaoExit, which settles the choice and makes lines, texts and taxes follow it. The
 * current row of cdsNat_Operacao is the state these steps share, so it must still be the chosen
 * nature when each of them reads it. Steps that test dados.estado.bshowing are skipped while that
 * flag is set.
 */
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"

#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "shared/routines/ui/control_helpers.h"

namespace tavil::backoffice::sale {

TNaturezaNFVenda::TNaturezaNFVenda(TFormNFVenda &janela, QWidget *pai, QGridLayout *grade)
    : QObject(&janela), m_janela(janela), dsNat(std::make_unique<platform::dataset::DataSource>())
{
    auto *menu = new QMenu(&m_janela);
    menuModos = menu;
    // A new mode takes effect at once: a text already typed is searched again under it, while with
    // an empty field the mode only waits for the next search.
    ModosPesquisa(menu, modoNatureza, [this](sale_form::TModoPesquisa modo) {
        modoNatureza = modo;
        if (!EditNatOperacao->text().trimmed().isEmpty())
            EditNatOperacaoKeyPress(Qt::Key_Return);
    });
    // This call gives EditNatOperacao and DBGridNatOperacao their widgets, so whatever uses them
    // below has to come after it.
    PanelNatOperacao = PainelPesquisa(pai, "PanelNatOperacao", EditNatOperacao, "EditNatOperacao",
                                      DBGridNatOperacao, "DBGridNatOperacao", menu);
    // A new nature registered from here: the button and the panel's menu item (Insert in the search).
    btnNatOperacaoIncluir = new QToolButton(PanelNatOperacao);
    btnNatOperacaoIncluir->setObjectName(QStringLiteral("btnNatOperacaoIncluir"));
    btnNatOperacaoIncluir->setText(QStringLiteral("+"));
    btnNatOperacaoIncluir->setToolTip(QStringLiteral("Novo cadastro"));
    // Without a focus policy, a click on the button leaves the cursor in the search.
    btnNatOperacaoIncluir->setFocusPolicy(Qt::NoFocus);
    // The panel's first layout item is taken to be the row of the search edit. If it is not a
    // horizontal layout the button is still created, but no layout places it.
    if (auto *linha = qobject_cast<QHBoxLayout *>(PanelNatOperacao->layout()->itemAt(0)->layout()))
        linha->addWidget(btnNatOperacaoIncluir);
    ppmNatOperacao = new QMenu(PanelNatOperacao);
    ppmNatOperacao->setObjectName(QStringLiteral("ppmNatOperacao"));
    mniNatOperacaoIncluir = ppmNatOperacao->addAction(QStringLiteral("Nova Natureza da Operação..."));
    mniNatOperacaoIncluir->setObjectName(QStringLiteral("mniNatOperacaoIncluir"));
    mniNatOperacaoIncluir->setShortcut(QKeySequence(Qt::Key_Insert));
    // The widget context keeps Insert from firing this action elsewhere in the window. Insert
    // pressed in the search edit reaches the same action through eventFilter.
    mniNatOperacaoIncluir->setShortcutContext(Qt::WidgetShortcut);
    PanelNatOperacao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelNatOperacao, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ppmNatOperacao->popup(PanelNatOperacao->mapToGlobal(p)); });
    connect(mniNatOperacaoIncluir, &QAction::triggered, this, &TNaturezaNFVenda::mniNatOperacaoIncluirClick);
    // The button triggers the action instead of calling the handler, so menu, key and button share
    // one path.
    connect(btnNatOperacaoIncluir, &QToolButton::clicked, mniNatOperacaoIncluir, &QAction::trigger);
    dsNat->setDataSet(&cdsNat_Operacao);
    DBGridNatOperacao->setDataSource(dsNat.get());
    grade->addWidget(new QLabel(QStringLiteral("Natureza da operação"), pai), 1, 3);
    grade->addWidget(PanelNatOperacao, 1, 4, 1, 3);
    EditCFOP = Edit(pai, "EditCFOP", 50, true);
    grade->addWidget(EditCFOP, 1, 7);
    cbVendaInterna = new QCheckBox(QStringLiteral("Venda Interna"), pai);
    cbVendaInterna->setObjectName(QStringLiteral("cbVendaInterna"));
    cbVendaInterna->setEnabled(false);
    grade->addWidget(cbVendaInterna, 1, 8);

    EditNatOperacao->installEventFilter(this);
    // The list's row chosen by double-click or Enter: as if typed, then the field's exit step.
    shared::EscolheNaLista(DBGridNatOperacao, [this] {
        // The description is copied to the edit first because the search that follows reloads the
        // dataset this row belongs to.
        EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString());
        EditNatOperacaoKeyPress(Qt::Key_Return);
        // AplicaNatureza hides the list, so a list still visible means the search applied no row,
        // and the exit step must not run yet.
        if (!DBGridNatOperacao->isVisible())
            PanelNatOperacaoExit();
    });
    // In the list: Esc goes back to the search (the invoice stays open), Ctrl and Delete do nothing.
    shared::VoltaParaPesquisaComEsc(DBGridNatOperacao, EditNatOperacao);
    // The signal toggled also fires when code changes the mark, so the state and VENDA_INTERNA
    // follow the box even though the user finds it disabled at first.
    connect(cbVendaInterna, &QCheckBox::toggled, this, [this](bool marcado) {
        m_janela.dados.estado.cbVendaInterna = marcado;
        m_janela.GravaCampo("VENDA_INTERNA", marcado ? 1 : 0);
    });
}

// Defined here and not in the header, where DataSource is only declared: the unique_ptr needs the
// complete type to delete it.
TNaturezaNFVenda::~TNaturezaNFVenda() = default;

bool TNaturezaNFVenda::TemNatureza() const
{
    // A dataset that no search has opened yet counts as having no nature, the same as a search
    // that found nothing.
    return cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty();
}

bool TNaturezaNFVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != EditNatOperacao)
        return QObject::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (RecusaAspas(*k))
            return true;
        // Both Enter keys are swallowed after the search, so the key does not travel on to the
        // edit or its parents.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditNatOperacaoKeyPress(Qt::Key_Return);
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            mniNatOperacaoIncluir->trigger();
            return true;
        }
        // Keys that carry no text, such as the arrows or Shift, leave the Tag as it is; only keys
        // that can change the text reset it.
        if (!k->text().isEmpty())
            EditNatOperacao->setProperty("Tag", 0);
    } else if (evento->type() == QEvent::FocusOut && !m_janela.dados.estado.bshowing) {
        auto *f = static_cast<QFocusEvent *>(evento);
        // Opening a popup menu or switching to another window also takes the focus away, but the
        // user has not left the search then.
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) {
            QWidget *novo = QApplication::focusWidget();
            // Focus that goes to the list or to another control of the panel is still part of the
            // search. No focused widget at all counts as leaving.
            if (!(novo && PanelNatOperacao->isAncestorOf(novo)))
                QMetaObject::invokeMethod(
                    this, [this] { PanelNatOperacaoExit(); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(objeto, evento);
}

// Only the first row is compared with the text: the description in any case, the CFOP exactly.
// With a first row "VENDA" and CFOP "5102", typing "venda" or "5102" applies it, while "ven"
// leaves the list open with the focus on it.
void TNaturezaNFVenda::EditNatOperacaoKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    sale_form::TOpcoesPesquisa op;
    op.modo = modoNatureza;
    op.a1NaoMovimenta = m_janela.A1NaoMovimenta();
    const sale_form::TPesquisaPainel p =
        sale_form::MontaPesquisaPainel(TPainelPesquisa::Natureza, EditNatOperacao->text(), op);
    shared::CarregaDataSet(m_janela.m_conexao, cdsNat_Operacao, p.sql, p.valores);
    DBGridNatOperacao->setColumns({GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                                   GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 45}});
    DBGridNatOperacao->show();
    if (cdsNat_Operacao.isEmpty()) {
        // Nothing found: the text is selected so that the next typing replaces it, and the invoice
        // keeps what it had.
        EditNatOperacao->selectAll();
        return;
    }
    cdsNat_Operacao.first();
    const QString texto = EditNatOperacao->text().trimmed();
    if (texto.compare(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed(),
                      Qt::CaseInsensitive) != 0 &&
        texto != cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()) {
        DBGridNatOperacao->setFocus();
        return;
    }
    AplicaNatureza();
}

// Copies the current row into the invoice, so the caller must have placed cdsNat_Operacao on the
// chosen nature. The lines are not touched here; they wait for the exit step.
void TNaturezaNFVenda::AplicaNatureza()
{
    // A missing column and a null value both read as an empty text, so the tests below treat them
    // as "not informed".
    auto campo = [this](const char *c) {
        const auto *f = cdsNat_Operacao.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    DBGridNatOperacao->hide();
    EditNatOperacao->setText(campo("DESCRICAO"));
    m_janela.GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    m_janela.dados.estado.EditCFOP = campo("CFOP");
    EditCFOP->setText(m_janela.dados.estado.EditCFOP);
    // A nature that says nothing about the delivery address leaves the invoice's own setting
    // alone.
    if (!m_janela.dados.estado.bshowing && !campo("UTILIZAR_END_ENTREGA").isEmpty())
        m_janela.GravaCampo("ENDERECO_ENTREGA", campo("UTILIZAR_END_ENTREGA"));
    if (campo("NAO_INF_DATAHORA_NFE") == QLatin1String("S")) {
        m_janela.GravaCampo("DT_SAIDA", QVariant());
        m_janela.GravaCampo("HR_SAIDA", QVariant());
    }
    // A blank chart account keeps the one already in the state, whereas the flag below is
    // rewritten for each nature and goes back to false without an "S".
    if (!campo("ID_PLANOCTA").isEmpty())
        m_janela.dados.estado.dblPlanoContas = campo("ID_PLANOCTA").toInt();
    m_janela.dados.estado.bAtribuirInfComplementar = campo("IMPORTAR_INF_TRIB") == QLatin1String("S");
    AplicaPagamentoDaNatureza();
    // Typed by the user: on to the seller when none is chosen, else to the emission date when the customer
    // is typed, else to "Importar" for a sale already documented by coupons, else to the customer.
    if (m_janela.dados.estado.bshowing || !EditNatOperacao->hasFocus())
        return;
    QWidget *proximo = nullptr;
    const QString cfop = EditCFOP->text().trimmed();
    // The first condition that holds decides, even when its target is null. With a seller chosen,
    // a customer typed and no emissaoNota, for example, proximo stays null and the focus does not
    // move.
    if (m_janela.emissaoNota && m_janela.emissaoNota->dblVendedor->currentText().trimmed().isEmpty())
        proximo = m_janela.emissaoNota->dblVendedor;
    else if (m_janela.destinatario && !m_janela.destinatario->EditCliente->text().trimmed().isEmpty())
        proximo = m_janela.emissaoNota ? m_janela.emissaoNota->KvDBEditDtEmissao : nullptr;
    else if (cfop == QLatin1String("5929") || cfop == QLatin1String("6929"))
        proximo = m_janela.bitbtnImportar;
    else if (m_janela.destinatario && m_janela.destinatario->PanelCliente->isEnabled())
        proximo = m_janela.destinatario->EditCliente;
    if (proximo)
        shared::FocaControle(proximo);
}

void TNaturezaNFVenda::mniNatOperacaoIncluirClick()
{
    TFormCadUmaNatureza form(&m_janela);
    form.setObjectName(QStringLiteral("FormCadUmaNatureza"));
    // When executaDialogo is set it runs the form in place of exec; either way only Accepted
    // changes the search.
    const int resposta = m_janela.executaDialogo ? m_janela.executaDialogo(form) : form.exec();
    if (resposta != QDialog::Accepted)
        return;
    EditNatOperacao->setText(form.natureza.descricao);
    // The focus comes before the search because AplicaNatureza moves on to the next field only if
    // the edit has it.
    EditNatOperacao->setFocus();
    EditNatOperacaoKeyPress(Qt::Key_Return);
}

void TNaturezaNFVenda::AplicaPagamentoDaNatureza()
{
    // The method can be called from outside before any search, when there is no row to read.
    if (!cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty())
        return;
    // a converted invoice that already has its payments keeps them
    if (m_janela.dados.estado.Prefatura && !m_janela.dados.estado.Prefatura_Condicional)
        return;
    // A missing or null GFR counts as a nature that does not bill, so form and plan become 1.
    const auto *gfr = cdsNat_Operacao.findField(QStringLiteral("GFR"));
    const bool geraFinanceiro = gfr && !gfr->isNull() && gfr->asString().trimmed() == QLatin1String("F");
    if (!geraFinanceiro) {
        m_janela.GravaCampo("ID_FMAPGTO", 1);
        m_janela.GravaCampo("ID_PARCELA", 1);
    }
    // The optional callback runs for both kinds of nature, after the fields are written, and
    // receives which kind it is.
    if (m_janela.aoAplicarPagamentoNatureza)
        m_janela.aoAplicarPagamentoNatureza(geraFinanceiro);
}

// Order matters here: the row is settled first, a refusal returns before anything is written, and
// only then do the lines, the texts and the taxes follow the nature.
void TNaturezaNFVenda::PanelNatOperacaoExit()
{
    DBGridNatOperacao->hide();
    // The text is kept as typed, because the edit may be rewritten by the partial match below
    // while the check after it still uses the original. With "ven" typed and "VENDA" located, the
    // edit becomes "VENDA", which contains "VEN" and passes.
    const QString texto = EditNatOperacao->text().trimmed();
    // A text that is not the current nature's names the listed nature it begins (any case).
    if (!texto.isEmpty() && cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty() &&
        EditNatOperacao->text().toUpper() !=
            cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().toUpper() &&
        cdsNat_Operacao.locate(QStringLiteral("DESCRICAO"), texto,
                               platform::dataset::loCaseInsensitive | platform::dataset::loPartialKey))
        EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString());
    if (texto.isEmpty() || !cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty() ||
        !cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO"))
             .asString()
             .trimmed()
             .toUpper()
             .contains(texto.toUpper())) {
        shared::MostraMensagem(
            QStringLiteral("É necessário selecionar a natureza de operação para a Nota Fiscal."),
            platform::MessageKind::Information);
        EditNatOperacao->clear();
        // The field goes back empty and focused, so leaving it again without a choice meets the
        // same refusal.
        EditNatOperacao->setFocus();
        return;
    }
    const QString cfopNatureza = cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
    // the lines of a recorded or imported invoice follow a changed nature when the user agrees (a new
    // invoice's lines follow it through the replication below)
    if (!m_janela.dados.estado.CFOPAntigo.isEmpty() && m_janela.dados.estado.CFOPAntigo != cfopNatureza &&
        !m_janela.dados.cdsNFV_Item.isEmpty()) {
        m_janela.dados.estado.MostrouMSG_CliUF = false;
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da nova natureza "
                               "da operação?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconInformation) == platform::AnswerYes) {
            ClientDataSet &l = m_janela.dados.cdsNFV_Item;
            for (l.first(); !l.eof(); l.next()) {
                l.edit();
                l.fieldByName(QStringLiteral("CFOP"))
                    .setAsString(sale_form::CFOPComPrimeiroDigito(u'5', cfopNatureza));
                l.post();
            }
            // Only a "Yes" records the new CFOP. After a "No" the old one remains and the question
            // returns at the next exit with a different nature.
            m_janela.dados.estado.CFOPAntigo = cfopNatureza;
        }
    }
    // Written again although AplicaNatureza already did it, since the partial match above may have
    // moved to another row. From here on destinatario must exist, as it is used without a test.
    m_janela.GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    m_janela.destinatario->AjustaCFOPCliente();
    if (!m_janela.dados.estado.bshowing && m_janela.Tag == 0)
        sale_form::ReplicaCFOPItens(
            m_janela.dados, m_janela.dados.estado.EditCFOP,
            [this](const QString &c) { return m_janela.ExisteCFOP(c); }, m_janela.A1NaoMovimenta());
    // the nature's observation goes into the additional information once
    if (!m_janela.dados.estado.bshowing) {
        const auto *obs = cdsNat_Operacao.findField(QStringLiteral("OBSERVACAO"));
        const QString observacao = obs && !obs->isNull() ? obs->asString() : QString();
        // No returned text means there is nothing to write. When there is one, the observation is
        // remembered together with it, because the next exit passes the remembered one back in;
        // keep both steps together.
        if (const auto texto = sale_form::AnexaObservacaoNatureza(
                m_janela.Campo("INF_COMP_EDIT").toString(), observacao, m_janela.dados.estado.FObsAnterior)) {
            m_janela.GravaCampo("INF_COMP_EDIT", *texto);
            DefineObsAnterior(m_janela.dados, observacao.trimmed());
        }
    }
    // A new return of a store in the Simples Nacional leaves out the Simples' two fixed lines.
    if (m_janela.Tag == 0 && shared::CFOPDevolucaoRetorno(m_janela.dados.estado.EditCFOP) &&
        sale_form::TCadastrosNFVenda(m_janela.m_conexao).EmitenteSimples()) {
        const QString fixa = m_janela.Campo("INF_COMP_FIXA").toString();
        const QString semSimples = SemLinhasFixasSimplesNacional(fixa);
        // The field is written only if removing the lines changed the text.
        if (semSimples != fixa)
            m_janela.GravaCampo("INF_COMP_FIXA", semSimples);
    }
    // Buttons and taxes come last, once the nature and the CFOP of the lines are settled.
    m_janela.AtualizaBotoesNatureza();
    m_janela.CalculaImpostos();
}

} // namespace tavil::backoffice::sale
