/*
 * Finds and settles the supplier of the purchase, from typed text or from a drop-down list, and
 * copies the choice to the document's header and the read-only fields. The text edit's "Tag"
 * property carries the state between the methods: a positive value is the id of a settled
 * supplier, and 0 means the text still has to be resolved. PesquisaFornecedor runs the search on
 * request, and PanelFornecedorExit resolves what is left when the section is left. That exit step
 * then updates what depends on the supplier: the company's state, the nature of operation, the
 * duplicate check and the matching customer.
 */
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_datas_chave_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include "backoffice/registrations/suppliers/ui/supplier_form.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::dataset::GridColumn;

// Builds the search edit, its mode menu, the result list and the buttons. The address fields are
// made apart in MontaExibicao, which has to run before a supplier is chosen because
// EscolheFornecedorAtual writes to them.
TSecaoFornecedorNFCompra::TSecaoFornecedorNFCompra(const TContextoParteNFCompra &contexto, QWidget *c)
    : TParteNFCompra(contexto)
{
    PanelFornecedor = new QWidget(c);
    PanelFornecedor->setObjectName(QStringLiteral("PanelFornecedor"));
    PanelFornecedor->setGeometry(4, 0, 380, 24);
    EditFornecedor = new QLineEdit(PanelFornecedor);
    EditFornecedor->setObjectName(QStringLiteral("EditFornecedor"));
    EditFornecedor->setGeometry(0, 1, 320, 21);
    EditFornecedor->setPlaceholderText(QStringLiteral("Código, telefone, CPF/CNPJ ou nome"));
    auto *procura = new QToolButton(PanelFornecedor);
    procura->setObjectName(QStringLiteral("SpeedButtonProcuraFornecedor"));
    procura->setText(QStringLiteral("..."));
    procura->setGeometry(324, 1, 24, 21);
    // The three search modes are menu entries whose checked state is the only record of the mode.
    // ModoPesquisa and PassaModoPesquisa read them from there.
    const TMenuModos modos =
        MenuModosPesquisa(procura, QStringLiteral("PopupMenuPesquisaFornecedor"),
                          {"CampoInteiro1", "ComecandoCom1", "Contendo1"}, [this] { PesquisaFornecedor(); });
    auto *menu = modos.menu;
    mniCampoInteiro = modos.campoInteiro;
    mniComecandoCom = modos.comecandoCom;
    mniContendo = modos.contendo;
    menu->addSeparator();
    mniNovoFornecedor = menu->addAction(QStringLiteral("Novo fornecedor...\tIns"));
    mniNovoFornecedor->setObjectName(QStringLiteral("NovoFornecedor1"));
    connect(mniNovoFornecedor, &QAction::triggered, this, &TSecaoFornecedorNFCompra::NovoFornecedorClick);
    connect(procura, &QToolButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
    DBGridFornecedor = new platform::ui::DBGrid(PanelFornecedor);
    DBGridFornecedor->setObjectName(QStringLiteral("DBGridFornecedor"));
    auto *dsFornecedor = new platform::dataset::DataSource(this);
    dsFornecedor->setDataSet(&cdsFornecedor);
    DBGridFornecedor->setDataSource(dsFornecedor);
    DBGridFornecedor->setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Nome"), 270},
                                  GridColumn{QStringLiteral("ID_FORNEC"), QStringLiteral("Código"), 60}});
    // The list starts at 23 inside a panel 24 high, so it has room only after
    // MostraGradeFornecedor has made the panel taller.
    DBGridFornecedor->setGeometry(0, 23, 376, 73);
    DBGridFornecedor->hide();
    shared::EscolheNaLista(DBGridFornecedor, [this] { EscolheFornecedorDaLista(); });
    btnFornecedorAlterar = new QPushButton(QStringLiteral("Alterar cadastro"), c);
    btnFornecedorAlterar->setObjectName(QStringLiteral("btnFornecedorAlterar"));
    btnFornecedorAlterar->setGeometry(390, 1, 110, 22);
    btnFornecedorAlterar->setEnabled(false);
    connect(btnFornecedorAlterar, &QPushButton::clicked, this,
            &TSecaoFornecedorNFCompra::btnFornecedorAlterarClick);
    // textChanged also fires when code sets the text, so the button follows the edit however it
    // was filled. It depends on there being text, not on a settled supplier.
    connect(EditFornecedor, &QLineEdit::textChanged, this,
            [this](const QString &t) { btnFornecedorAlterar->setEnabled(!t.isEmpty()); });
    BitBtnNovoFornecedor = new QPushButton(QStringLiteral("Novo"), c);
    BitBtnNovoFornecedor->setObjectName(QStringLiteral("BitBtnNovoFornecedor"));
    BitBtnNovoFornecedor->setToolTip(QStringLiteral("Novo fornecedor..."));
    BitBtnNovoFornecedor->setGeometry(505, 1, 60, 22);
    connect(BitBtnNovoFornecedor, &QPushButton::clicked, this,
            &TSecaoFornecedorNFCompra::NovoFornecedorClick);
}

void TSecaoFornecedorNFCompra::MontaExibicao(QWidget *c)
{
    EditCNPJ = Exibicao(QStringLiteral("EditCNPJ"), c, 4, 60, 140);
    EditEndereco = Exibicao(QStringLiteral("EditEndereco"), c, 150, 60, 260);
    EditCidade = Exibicao(QStringLiteral("EditCidade"), c, 416, 60, 150);
    EditUF = Exibicao(QStringLiteral("EditUF"), c, 570, 60, 30);
    EditBairro = Exibicao(QStringLiteral("EditBairro"), c, 4, 84, 200);
    EditCEP = Exibicao(QStringLiteral("EditCEP"), c, 208, 84, 80);
    EditIE = Exibicao(QStringLiteral("EditIE"), c, 292, 84, 130);
    EditFone = Exibicao(QStringLiteral("EditFone"), c, 426, 84, 140);
    const std::pair<QLineEdit *, const char *> dicas[] = {
        {EditCNPJ, "CNPJ/CPF"},         {EditEndereco, "Endereço"},
        {EditCidade, "Cidade"},         {EditUF, "UF"},
        {EditBairro, "Bairro"},         {EditCEP, "CEP"},
        {EditIE, "Inscrição estadual"}, {EditFone, "Telefone"}};
    // The hints are plain UTF-8 literals with accents, such as "Endereço", so they are decoded
    // explicitly.
    for (const auto &[e, dica] : dicas)
        e->setToolTip(QString::fromUtf8(dica));
}

// Returns true for a key it has dealt with. Any other widget's keys, and those not listed for
// these two, go on to their usual handling.
bool TSecaoFornecedorNFCompra::FiltraTecla(QObject *objeto, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == EditFornecedor) {
        if (enter) {
            PesquisaFornecedor();
            return true;
        }
        if (tecla->key() == Qt::Key_F7) {
            m_janela.AlternaSecaoExclusiva(m_janela.PanelDestinatario);
            return true;
        }
        if (tecla->key() == Qt::Key_Insert) {
            NovoFornecedorClick();
            return true;
        }
        if (tecla->key() == Qt::Key_Down) {
            // Tells an open list from a closed one by the panel's height. With the edit 21 high
            // the limit is 25: the open panel has 97 and passes, the closed one has 24 and Down
            // moves to the next field instead.
            if (DBGridFornecedor->isVisible() && PanelFornecedor->height() > EditFornecedor->height() + 4) {
                DBGridFornecedor->setFocus();
                // The search left the list on its first row, so Down enters it one row further, as
                // if the first had already been passed.
                cdsFornecedor.next();
            } else {
                m_janela.FocaProximo();
            }
            return true;
        }
        // A key that carries text may change the name, so the settled id is dropped and the
        // supplier is looked up again on exit. Arrow keys carry no text and keep it.
        if (!tecla->text().isEmpty() && tecla->key() != Qt::Key_F3)
            EditFornecedor->setProperty("Tag", 0);
        return false;
    }
    if (objeto == DBGridFornecedor) {
        if (tecla->key() == Qt::Key_Escape) {
            EditFornecedor->setFocus();
            return true;
        }
        // Delete and every Ctrl combination are consumed, so the result list doesn't receive them.
        if (tecla->key() == Qt::Key_Delete || (tecla->modifiers() & Qt::ControlModifier))
            return true;
        return false;
    }
    return false;
}

// Hands the current search mode to the registration window, so that it searches the same way as
// this section.
void TSecaoFornecedorNFCompra::PassaModoPesquisa(TFormCadFornecedores &cadastro) const
{
    cadastro.PesquisarCampoInteiroProduto = mniCampoInteiro->isChecked();
    cadastro.PesquisarComecandoComProduto = mniComecandoCom->isChecked();
    cadastro.PesquisarContendoProduto = mniContendo->isChecked();
}

void TSecaoFornecedorNFCompra::NovoFornecedorClick()
{
    // the employee's rights on the supplier registration, as the button shows them
    if (!BitBtnNovoFornecedor->isEnabled())
        return;
    TFormCadFornecedores f(m_conexao, &m_janela);
    PassaModoPesquisa(f);
    if (m_janela.executaDialogo(f) != QDialog::Accepted || f.iid_fornecedor <= 0)
        return;
    // Reads the name back by the id the window returned. No name means there is no such supplier
    // to show, and the edit is left alone.
    const std::optional<QString> nome = TCadastrosNFCompra(m_conexao).NomeFornecedor(f.iid_fornecedor);
    if (!nome)
        return;
    EditFornecedor->setFocus();
    EditFornecedor->setText(*nome);
    // Cleared so the new name is searched as if it had been typed, and the supplier is settled by
    // the ordinary search instead of a path of its own.
    EditFornecedor->setProperty("Tag", 0);
    PesquisaFornecedor();
}

// Whole field is tested first, then contains. Begins-with is the fallback, so a mode is always
// returned even if no entry is checked.
std::optional<TModoPesquisa> TSecaoFornecedorNFCompra::ModoPesquisa() const
{
    if (mniCampoInteiro->isChecked())
        return TModoPesquisa::CampoInteiro;
    if (mniContendo->isChecked())
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TSecaoFornecedorNFCompra::MostraGradeFornecedor(bool sim)
{
    DBGridFornecedor->setVisible(sim);
    // The open height is 21 + 76 = 97, just enough for the list, which ends at 23 + 73 = 96. The
    // closed height of 24 hides all but the edit. Raising the panel lets the list cover the fields
    // below it.
    PanelFornecedor->resize(PanelFornecedor->width(), sim ? EditFornecedor->height() + 76 : 24);
    if (sim)
        PanelFornecedor->raise();
}

// Settles the current row of cdsFornecedor, so the dataset must be standing on a row. The id goes
// both to the edit's Tag and to the header's ID_FORNEC, which keeps the two in step.
void TSecaoFornecedorNFCompra::EscolheFornecedorAtual()
{
    const int id = cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString());
    EditFornecedor->setProperty("Tag", id);
    m_dados.GravaCampoCabecalho("ID_FORNEC", id);
    // A null column gives an empty text, so nothing of the previous supplier stays in the fields.
    auto texto = [this](const char *campo) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    };
    EditCNPJ->setText(texto("CNPJ"));
    EditEndereco->setText(texto("DESC_END_COMPLETO"));
    EditCidade->setText(texto("CIDADE"));
    EditUF->setText(texto("UF"));
    EditBairro->setText(texto("END_BAIRRO"));
    EditCEP->setText(texto("END_CEP"));
    EditIE->setText(texto("INSC_ESTAD"));
    EditFone->setText(texto("FONE_COMER_COMPLETO"));
}

void TSecaoFornecedorNFCompra::EscolheFornecedorDaLista()
{
    // The code replaces the name in the edit because it identifies one supplier, while two can
    // share a name. With the Tag at 0 the search goes by that text.
    EditFornecedor->setText(cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asString());
    EditFornecedor->setProperty("Tag", 0);
    // Leaving the section runs its exit step already when the focus moved on; otherwise it runs here.
    if (PesquisaFornecedor() && DBGridFornecedor->isVisible())
        PanelFornecedorExit();
}

// Returns true only when a supplier was settled and the focus moved on to the emission date. An
// empty text, no match and a duplicated invoice all return false, with the focus left for the user
// to continue.
bool TSecaoFornecedorNFCompra::PesquisaFornecedor(bool nomeFantasia)
{
    const QString texto = EditFornecedor->text();
    if (texto.isEmpty())
        return false;
    TOpcoesPesquisaFornecedor op;
    op.modo = ModoPesquisa();
    op.tagId = EditFornecedor->property("Tag").toInt();
    op.nomeFantasia = nomeFantasia;
    op.modelo = m_dados.CampoCabecalho("NF_MODELO");
    op.chaveOrigem = m_dados.CampoCabecalho("NFE_ORIGEM");
    const TPesquisaPainel p = MontaPesquisaFornecedor(texto, op);
    // The search may rewrite the text. It is set only when different, and read again after the
    // load so that the comparison uses the rewritten form.
    if (p.textoEdit != texto)
        EditFornecedor->setText(p.textoEdit);
    MostraGradeFornecedor(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shared::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    cdsFornecedor.first();
    const QString atual = EditFornecedor->text();
    auto campo = [this](const char *c) {
        const auto &f = cdsFornecedor.fieldByName(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asString();
    };
    const bool temLinha = !cdsFornecedor.isEmpty();
    TFornecedorPesquisado linha;
    if (temLinha)
        linha = {cdsFornecedor.fieldByName(QStringLiteral("ID_FORNEC")).asInteger(), campo("NOME"),
                 campo("FONE_COMER"), campo("FONE_FAX"), campo("CNPJ")};
    // A first row isn't enough: its code, name, phones or document must also correspond to the
    // text. Otherwise the user has to pick from the list.
    if (temLinha && FornecedorCorresponde(atual, linha)) {
        EscolheFornecedorAtual();
        // Skipped for an invoice that comes from XML. On a duplicate the focus stays on the
        // supplier, although the header already holds the chosen id.
        if (!m_janela.bXML && m_janela.VerificaNFDuplicada(
                                  m_dados.CampoCabecalho("NF_NUMERO"), m_dados.CampoCabecalho("NF_SERIE"),
                                  m_dados.CampoCabecalho("NF_MODELO"), QString::number(linha.id),
                                  m_dados.CampoCabecalho("ID_NFCOMPRA"))) {
            EditFornecedor->setFocus();
            return false;
        }
        m_janela.datas->DBEditDT_EMISSAO->setFocus();
        return true;
    }
    // When the first row's name contains the text, the list gets the focus: "sil" is found in
    // "Casa Silva" because both are put in upper case. With no row, or a name without the text,
    // the text is selected so that typing replaces it.
    if (!temLinha || !linha.nome.toUpper().contains(atual.toUpper()))
        EditFornecedor->selectAll();
    else if (DBGridFornecedor->isVisible())
        DBGridFornecedor->setFocus();
    return false;
}

// A customer's return: being chosen now, automatic, or with items that came from a sale or a coupon.
bool TSecaoFornecedorNFCompra::DevolucaoDeCliente() const
{
    if (devolucaoEmCurso || m_janela.ID_NFDevolucaoVenda > 0)
        return true;
    const auto &itens = m_dados.cdsNFC_Item;
    if (!itens.active())
        return false;
    // A column that doesn't exist is skipped, and a null value counts as 0. Reading with valueAt
    // leaves the current item where it is, so this can be called while the user is in the items.
    for (const char *campo : {"DEV_ID_NFVENDA", "DEV_COO"})
        if (const auto *f = itens.findField(campo))
            for (int n = 0; n < itens.recordCount(); ++n)
                if (itens.valueAt(n, f->index()).toInt() != 0)
                    return true;
    return false;
}

// The exit step of the section. It settles the supplier if the text isn't resolved yet, then
// refreshes what depends on it. PesquisaFornecedor may have settled it already, in which case only
// the second part has work to do.
void TSecaoFornecedorNFCompra::PanelFornecedorExit()
{
    if (m_janela.Fechando())
        return;
    const QString texto = EditFornecedor->text().trimmed();
    if (texto.isEmpty()) {
        for (QLineEdit *e :
             {EditCNPJ, EditEndereco, EditCidade, EditUF, EditBairro, EditCEP, EditIE, EditFone})
            e->clear();
        MostraGradeFornecedor(false);
        return;
    }
    // Reads the current row at each call, so in the loop below it gives a different name after
    // each next(). It is empty when there is no row to read.
    auto nomeAtual = [this] {
        return cdsFornecedor.active() && !cdsFornecedor.isEmpty()
                   ? cdsFornecedor.fieldByName(QStringLiteral("NOME")).asString()
                   : QString();
    };
    if (EditFornecedor->property("Tag").toInt() <= 0) {
        // A text equal to the loaded row's name needs no new query. Otherwise rows are loaded and
        // the first name beginning with the text is taken, or the first row if none does. For
        // "silva", "Silva Ltda" wins over "Casa Silva" even when it comes later.
        if (texto.toUpper() != nomeAtual().toUpper()) {
            const TPesquisaPainel p = MontaLigacaoFornecedor(texto);
            shared::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
            for (cdsFornecedor.first(); !cdsFornecedor.eof(); cdsFornecedor.next())
                if (nomeAtual().startsWith(texto, Qt::CaseInsensitive))
                    break;
            if (cdsFornecedor.eof())
                cdsFornecedor.first();
            else
                EditFornecedor->setText(nomeAtual());
        }
        // Checks the row against the text as first typed, not as replaced above. With only "Casa
        // Silva" loaded, "silva" is still accepted because it is contained; an empty name means
        // nothing was found.
        if (!nomeAtual().isEmpty() && nomeAtual().trimmed().contains(texto, Qt::CaseInsensitive)) {
            EscolheFornecedorAtual();
        } else {
            // The text may be the document of someone registered as a customer. The message comes
            // first, and then the hook, if set, may turn that customer into a supplier and return
            // the new id.
            m_janela.iid_cliente = ClientePorDocumento(m_conexao, texto);
            shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado"),
                                   platform::MessageKind::Information);
            if (m_janela.iid_cliente > 0 && m_janela.copiaClienteParaFornecedor) {
                const int novo = m_janela.copiaClienteParaFornecedor();
                if (novo > 0) {
                    EditFornecedor->setText(QString::number(novo));
                    EditFornecedor->setProperty("Tag", 0);
                    PesquisaFornecedor();
                    // Runs the exit step again for the supplier just created. Its code was
                    // searched with the Tag at 0, so a match has set the Tag by now and this
                    // second pass goes straight to the steps that follow the supplier.
                    if (!cdsFornecedor.isEmpty())
                        return PanelFornecedorExit();
                }
            }
            MostraGradeFornecedor(false);
            return;
        }
    } else {
        m_dados.GravaCampoCabecalho("ID_FORNEC", EditFornecedor->property("Tag").toInt());
    }
    // From here on a supplier is settled. The company's state is loaded before the nature step,
    // which chooses the CFOP.
    m_janela.CarregaEstadoEmpresa();
    // the CFOP follows the state of the supplier just settled, unless the invoice returns a customer's sale
    if (!DevolucaoDeCliente() && m_janela.natureza->cdsNat_Operacao.active() &&
        !m_janela.natureza->cdsNat_Operacao.isEmpty())
        m_janela.natureza->SaiDoPainel();
    // Repeated here because the exit step can settle a supplier without PesquisaFornecedor. On a
    // duplicate the focus returns to the supplier and the customer isn't looked up.
    if (m_janela.VerificaNFDuplicada(m_dados.CampoCabecalho("NF_NUMERO"), m_dados.CampoCabecalho("NF_SERIE"),
                                     m_dados.CampoCabecalho("NF_MODELO"), m_dados.CampoCabecalho("ID_FORNEC"),
                                     m_dados.CampoCabecalho("ID_NFCOMPRA"))) {
        EditFornecedor->setFocus();
        return;
    }
    // Drops a customer left from an earlier supplier, but keeps the one that an automatic return
    // has set.
    if (m_janela.ID_NFDevolucaoVenda == 0)
        m_janela.iid_cliente = 0;
    if (m_dados.CampoCabecalho("NF_NUMERO").toInt() == 0 || m_janela.bNotaFiscal) {
        TFornecedorParte parte{cdsFornecedor.fieldByName(QStringLiteral("CNPJ")).asString(), nomeAtual(),
                               cdsFornecedor.fieldByName(QStringLiteral("INSC_ESTAD")).asString()};
        // a returned sale's line names its customer: that one is the party
        const QVariant devolucao =
            m_dados.cdsNFC_Item.active() && !m_dados.cdsNFC_Item.isEmpty()
                ? m_dados.cdsNFC_Item.fieldByName(QStringLiteral("DEV_ID_CLIENTE")).value()
                : QVariant();
        const QList<int> clientes =
            ClientesDoFornecedor(m_conexao, parte, devolucao.isNull() ? 0 : devolucao.toInt());
        // With no matching customer, the supplier is offered to the hook that copies it into the
        // customers, if one is set.
        if (clientes.isEmpty()) {
            if (m_janela.copiaFornecedorParaCliente)
                m_janela.copiaFornecedorParaCliente();
            MostraGradeFornecedor(false);
            return;
        }
        // The first match is used even when there are several, and the user is then told so.
        m_janela.iid_cliente = clientes.first();
        if (clientes.size() > 1)
            AvisaVariosFornecedores();
    }
    MostraGradeFornecedor(false);
}

void TSecaoFornecedorNFCompra::btnFornecedorAlterarClick()
{
    // The whole permission string must match; any other combination is refused before the window
    // is created.
    if (shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 2) !=
        QLatin1String("11100000")) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return;
    }
    const int idFornec = m_dados.CampoCabecalho("ID_FORNEC").toInt();
    TFormCadFornecedores f(m_conexao, &m_janela);
    f.Tag = idFornec;
    PassaModoPesquisa(f);
    m_janela.executaDialogo(f);
    // what the registration changed: the supplier's row and the carriers read again
    if (idFornec > 0) {
        // The search mode isn't set, since the id is already known and goes in both as the Tag and
        // as the text.
        TOpcoesPesquisaFornecedor op;
        op.tagId = idFornec;
        op.modelo = m_dados.CampoCabecalho("NF_MODELO");
        op.chaveOrigem = m_dados.CampoCabecalho("NFE_ORIGEM");
        const TPesquisaPainel p = MontaPesquisaFornecedor(QString::number(idFornec), op);
        shared::CarregaDataSet(m_conexao, cdsFornecedor, p.sql, p.valores);
        cdsFornecedor.first();
        if (!cdsFornecedor.isEmpty())
            EscolheFornecedorAtual();
    }
    m_janela.transporte->RecarregaTransportadoras();
    // Read from the registration window itself, which is still alive here, and set last, so its
    // name prevails over the one loaded above.
    const QString nome = f.CDSFORNECEDOR.campos.value(QStringLiteral("NOME")).toString();
    if (!nome.isEmpty())
        EditFornecedor->setText(nome);
}

// Only informs: the caller has already taken the first match, and nothing is changed here.
void AvisaVariosFornecedores()
{
    shared::MostraMensagem(QStringLiteral("Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda "
                                          "selecionada.\rAltere o fornecedor se necessário."),
                           platform::MessageKind::Information);
}

} // namespace tavil::backoffice::purchase_form
