// The line-item editor TFormCadItem: construction, the bound edits, keys and the opening of a line. The
// screen, the product, the taxes, the values, the OK sequence and the lots and serials are in the files
// beside this one.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

#include <QTimer>

namespace tavil::backoffice::items {

TFormCadItem::TFormCadItem(QWidget *parent, platform::db::Connection &conexao, IHospedeItem &hospede,
                           TDMComposicao *composicao)
    : QDialog(parent), m_conexao(conexao), m_hospede(hospede), m_composicao(composicao)
{
    setObjectName(QStringLiteral("FormCadItem"));
    setWindowTitle(QStringLiteral("Lançamento de produto/serviço"));
    cdsEstoque.objectName = QStringLiteral("cdsEstoque");
    CriaCDSEST_SERIAL(CDSEST_SERIAL);
    CriaCDSLOTE(CDSLOTE);
    CriacdsLoteVenda(cdsLoteVenda);
    MontaTela();
    // While the editor is open the compositions see the invoice's other lines: their quantities of the
    // same product, and what their lots already take.
    if (m_composicao) {
        m_composicao->linhasEditor = [this] { return LinhasDaNota(); };
        m_composicao->lotesOutrasLinhas = [this] { return LotesDasLinhas(); };
        // a component whose serials or lots are chosen by hand: the line's composition dialog, shown
        m_composicao->mostraDialogo = [this](TDMComposicao &) {
            if (!m_dlgComposicao)
                NovoDialogoComposicao();
            ExecutaComposicao(*m_dlgComposicao);
            return !m_dlgComposicao->Cancelou;
        };
    }
}

TFormCadItem::~TFormCadItem()
{
    cdsEstoque.afterScroll = nullptr;
    if (m_composicao) {
        m_composicao->linhasEditor = nullptr;
        m_composicao->lotesOutrasLinhas = nullptr;
        m_composicao->mostraDialogo = nullptr;
    }
}

std::vector<TDMComposicao::TLinhaNota> TFormCadItem::LinhasDaNota() const
{
    std::vector<TDMComposicao::TLinhaNota> linhas;
    const ClientDataSet &l = m_hospede.Linhas();
    const auto *status = l.findField(QStringLiteral("STATUSGRAVACAO"));
    for (int i = 0; i < l.recordCount(); ++i) {
        if (status && ValorLinha(l, i, QStringLiteral("STATUSGRAVACAO")).toString() == QLatin1String("D"))
            continue;
        linhas.push_back({ValorLinha(l, i, QStringLiteral("NUM_ITEM")).toInt(),
                          ValorLinha(l, i, QStringLiteral("ID_IDENTIFICADOR")).toInt(),
                          ComoMoeda(ValorLinha(l, i, QStringLiteral("QTD_ITEM")))});
    }
    return linhas;
}

std::vector<TLoteComposicao> TFormCadItem::LotesDasLinhas() const
{
    // every line's sale lots, whatever the line the editor shows: what each still takes from its lot
    std::vector<TLoteComposicao> lotes;
    ClientDataSet &v = const_cast<ClientDataSet &>(cdsLoteVenda);
    const bool filtrado = v.filtered();
    v.checkBrowseMode();
    v.setFiltered(false);
    for (int i = 0; i < v.recordCount(); ++i)
        lotes.push_back({ValorLinha(v, i, QStringLiteral("ID_LOTE")).toInt(),
                         ValorLinha(v, i, QStringLiteral("NUM_ITEM")).toInt(),
                         ComoMoeda(ValorLinha(v, i, QStringLiteral("QTD_ATUALIZAR")))});
    v.setFiltered(filtrado);
    return lotes;
}

QLineEdit *TFormCadItem::Liga(QWidget *pai, const char *nome, const char *campo, int casas, int tamanho)
{
    QLineEdit *e = NovoEdit(pai, QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    const QString coluna = QString::fromLatin1(campo);
    m_ligados.push_back({e, coluna, casas});
    connect(e, &QLineEdit::editingFinished, this, [this, e, coluna, casas] {
        if (m_mostrandoLinha)
            return;
        ClientDataSet &l = m_hospede.Linhas();
        if (l.state() == DataSetState::Browse)
            l.edit();
        if (casas == kTexto) {
            DefineCampo(l, coluna, e->text().trimmed());
        } else if (casas == kInteiro) {
            const QString digitos = shared::ApenasNumeros(e->text());
            DefineCampo(l, coluna, digitos.isEmpty() ? QVariant() : QVariant(digitos.toInt()));
            e->setText(digitos);
        } else if (ConfereValor(e, coluna)) {
            DefineCampo(l, coluna,
                        e->text().trimmed().isEmpty() ? QVariant()
                                                      : QVariant::fromValue(LeNumero(e->text())));
        }
    });
    return e;
}

QComboBox *TFormCadItem::LigaCombo(QWidget *pai, const char *nome, const char *campo,
                                   const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString());
    c->addItems(itens);
    const QString coluna = QString::fromLatin1(campo);
    m_combosLigados.emplace_back(c, coluna);
    c->installEventFilter(this); // Delete clears the column
    connect(c, &QComboBox::currentIndexChanged, this, [this, c, coluna] {
        if (!m_mostrandoLinha && bTerminou_OnShow)
            DefineCampo(m_hospede.Linhas(), coluna,
                        c->currentText().isEmpty() ? QVariant() : QVariant(c->currentText()));
    });
    return c;
}

bool TFormCadItem::ConfereValor(QLineEdit *edit, const QString &campo)
{
    const std::optional<TRecusaValor> recusa = RecusaValorCampo(campo, edit->text());
    if (!recusa)
        return true;
    shared::MostraMensagem(recusa->mensagem, recusa->tipo);
    DefineCampo(m_hospede.Linhas(), campo, QVariant::fromValue(Currency()));
    edit->setText(Mostra(Currency(), 2));
    if (edit->isEnabled())
        edit->setFocus();
    return false;
}

void TFormCadItem::MostraLigados()
{
    const ClientDataSet &l = m_hospede.Linhas();
    for (const TCampoLigado &c : m_ligados) {
        const auto *f = l.findField(c.campo);
        if (!f || f->isNull())
            c.edit->clear();
        else if (c.casas == kTexto || c.casas == kInteiro)
            c.edit->setText(f->asString().trimmed());
        else
            c.edit->setText(Mostra(f->asCurrency(), c.casas));
    }
    for (const auto &[combo, campo] : m_combosLigados) {
        const QString v = TextoCampo(l, campo).trimmed();
        int i = combo->findData(v);
        if (i < 0)
            i = combo->findText(v);
        combo->setCurrentIndex(i >= 0 ? i : (v.isEmpty() ? 0 : -1));
    }
}

void TFormCadItem::LigaEnter()
{
    const auto edit = [this](const char *nome) { return findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    const auto vai = [this](QLineEdit *origem, std::function<QWidget *()> destino) {
        if (origem)
            connect(origem, &QLineEdit::returnPressed, this, [destino = std::move(destino)] {
                QWidget *w = destino();
                // a button is reached once the key has ended, so that the same Enter does not press it
                if (qobject_cast<QPushButton *>(w))
                    QTimer::singleShot(0, w, [w] { w->setFocus(); });
                else if (w)
                    w->setFocus();
            });
    };
    const auto fixo = [](QWidget *w) { return [w] { return w; }; };
    // Enter on the tax edits: the next control in tab order, or the one the entry runs on to
    for (const char *nome :
         {"KvDBEditPOR_BC_ICMS", "KvDBEditPOR_ICMS",    "KvDBEditIPI",        "KvDBEditPIS",
          "KvDBEditCOFINS",      "dbedtPOR_BC_PIS",     "KvDBEditValor_ICMS", "dbedtVLR_BC_ICMS",
          "KvDBEdit17",          "dbedtNDRAW",          "dbedtNRE",           "dbedtPOR_PIS",
          "dbedtPOR_COFINS",     "dbedtPOR_BC_PIS_NFV", "dbedtVLR_PIS_NFV",   "dbedtVLR_COFINS_NFV",
          "KvDBEditPOR_FCP",     "dbedtCHNFE",          "dbedtQEXPORT",       "DBEditQTD_TRIBUTAVEL",
          "dbedtPOR_FCP"})
        vai(edit(nome), [this] {
            focusNextChild();
            return nullptr;
        });
    auto *ret = edit("KvDBEdtValorBC_ICMS_Ret");
    vai(st->KvDBEditVLR_BC_ICMS_ST, fixo(st->KvDBEditVLR_ICMS_ST));
    vai(st->KvDBEditVLR_ICMS_ST, fixo(st->KvDBEditALIQ_ST_DEST));
    vai(st->KvDBEditALIQ_ST_DEST, fixo(st->KvDBEditMVA));
    vai(st->KvDBEditMVA, [this, ret]() -> QWidget * {
        if (!st->pnlSTRetido->isHidden())
            return ret;
        return st->KvDBedtICMSSubstituto->isHidden() ? nullptr : st->KvDBedtICMSSubstituto;
    });
    vai(st->KvDBedtICMSSubstituto, [this]() -> QWidget * {
        auto *botao = findChild<QPushButton *>(QStringLiteral("btnSTCompra"));
        return botao && !botao->isHidden() ? static_cast<QWidget *>(botao) : BitBtnGravar;
    });
    vai(ret, fixo(edit("KvDBEdtValor_ICMS_Ret")));
    vai(edit("KvDBEdtValor_ICMS_Ret"), fixo(KvDBEditQuantidade));
    vai(impostosManuais->KvDBEditVLR_BC_ICMS_Manual, fixo(impostosManuais->KvDBEditVLR_ICMS_Manual));
    vai(impostosManuais->KvDBEditVLR_ICMS_Manual, fixo(impostosManuais->KvDBEditVLR_IPI_Manual));
    vai(impostosManuais->KvDBEditVLR_IPI_Manual, fixo(impostosManuais->KvDBEditVLR_BC_ICMS_Manual));
    vai(impostosManuais->KvDBEditPorc_FCP_Manual, fixo(impostosManuais->KvDBEditVLR_FCP_Manual));
    vai(impostosManuais->KvDBEditVLR_FCP_Manual, fixo(BitBtnGravar));
    vai(compra->KvDBEditBC_FCP, fixo(BitBtnGravar));
    vai(dbedtFCI, fixo(edit("dbedtPOR_BC_PIS_NFV")));
    vai(edit("dbedtPOR_BC_COFINS_NFV"), [this]() -> QWidget * {
        if (shared::CFOPDevolucaoRetorno(TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP"))))
            return impostosManuais->KvDBEditVLR_BC_ICMS_Manual;
        focusNextChild();
        return nullptr;
    });
    vai(edit("dbedtPOR_BC_COFINS"), fixo(BitBtnGravar));
    // Enter in the combo boxes: the CFOP, CSOSN and unit go on in tab order; the CSTs of PIS, COFINS
    // and IPI go to their rate (a sale's rate, when a typed value replaces it, to its base)
    const auto combo = [this](const char *nome) { return findChild<QComboBox *>(QString::fromLatin1(nome)); };
    const auto proximo = [] { return static_cast<QWidget *>(nullptr); };
    const auto aliquotaOuBase = [edit](const char *aliquota, const char *base) {
        return [edit, aliquota, base]() -> QWidget * {
            QLineEdit *a = edit(aliquota);
            return a && a->isEnabled() ? a : edit(base);
        };
    };
    m_enterCombos = {
        {dblCSOSN, proximo},
        {dblCFOP, proximo},
        // leaving the CST with no ST value to fill and no sale tab goes to OK
        {dblCST,
         [this]() -> QWidget * {
             const auto abaVisivel = [this](QWidget *aba) {
                 return PageControl1->isTabVisible(PageControl1->indexOf(aba));
             };
             const bool stVisivel = abaVisivel(tsST) && !st->KvDBEditVLR_ICMS_ST->isHidden();
             return !stVisivel && !abaVisivel(tsPedidoCompra) ? BitBtnGravar : nullptr;
         }},
        {cbUnidade, proximo},
        {combo("dbcbxCST_PIS"), aliquotaOuBase("dbedtPOR_PIS", "dbedtPOR_BC_PIS_NFV")},
        {combo("dbcbxCST_COFINS"), aliquotaOuBase("dbedtPOR_COFINS", "dbedtPOR_BC_COFINS_NFV")},
        {combo("DBComboBoxCST_PIS"), fixo(edit("KvDBEditPIS"))},
        {combo("DBComboBoxCST_COFINS"), fixo(edit("KvDBEditCOFINS"))},
        {combo("DBComboBoxCST_IPI"), fixo(compra->KvDBEditIPI)},
        {compra->dblCENQ, fixo(combo("DBComboBoxCST_PIS"))},
        {desoneracao->dblID_MOTIVO_DESO, fixo(BitBtnGravar)},
        {planoContas->dblPlanoContas, fixo(BitBtnGravar)},
    };
    for (const auto &[c, destino] : m_enterCombos)
        if (c)
            c->installEventFilter(this);
    vai(desoneracao->dbedtVLR_ICM_DESO, [this]() -> QWidget * {
        return desoneracao->dblID_MOTIVO_DESO->isEnabled() && !desoneracao->dblID_MOTIVO_DESO->isHidden()
                   ? static_cast<QWidget *>(desoneracao->dblID_MOTIVO_DESO)
                   : BitBtnGravar;
    });
}

void TFormCadItem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadItem::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event->key());
    if (event->key() != Qt::Key_F5 && event->key() != Qt::Key_F6)
        QDialog::keyPressEvent(event);
}

void TFormCadItem::FormKeyDown(int key)
{
    if (key == Qt::Key_F5)
        shared::IniciaConsultaPreco(
            shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), QStringLiteral("CONSULTA_PRECO")));
    else if (key == Qt::Key_F6 && !lblSimilares->isHidden())
        LabelSimilaresClick();
}

void TFormCadItem::done(int result)
{
    // FormClose: a line not accepted is cancelled, a new line's composition discarded
    ClientDataSet &l = m_hospede.Linhas();
    m_dlgComposicao.reset();
    if (result != QDialog::Accepted) {
        if (m_composicao && sAlteracao != QLatin1String("S"))
            m_composicao->LimpaComposicao(InteiroCampo(l, QStringLiteral("NUM_ITEM")));
        if (l.state() == DataSetState::Insert || l.state() == DataSetState::Edit)
            l.cancel();
    }
    QDialog::done(result);
}

void TFormCadItem::FormShow()
{
    m_mostrado = true;
    locais->bAtlzQtdItem_APartirLocais = sAlteracao == QLatin1String("S");
    ClientDataSet &l = m_hospede.Linhas();
    // the similar-products hint (F6) shows on a line not being edited, until a product found says otherwise
    lblSimilares->setVisible(l.state() != DataSetState::Edit);
    if (scfop_ultimo.isEmpty())
        scfop_ultimo = m_hospede.CFOPPrincipal();
    cqtd_anterior_ipi = cQtd_Ant = cQtd_AbreTela = MoedaCampo(l, QStringLiteral("QTD_ITEM"));
    bSomarLoteAut = true;
    CarregaCFOPs();
    const TTabelasFiscais tabelas(m_conexao);
    for (const TCodigoDescricao &cst : tabelas.Lista(TTabelaFiscal::CST))
        dblCST->addItem(cst.codigo);
    for (const TCodigoDescricao &csosn : tabelas.Lista(TTabelaFiscal::CSOSN))
        dblCSOSN->addItem(csosn.codigo);
    desoneracao->PreencheMotivos();
    // a sale line offers the CSOSN of a Simples Nacional company or the CST of a normal-regime one; a
    // purchase line both
    if (Tag == kModoVenda) {
        const QString campo =
            CampoSituacaoTributaria(TConsultasItem(m_conexao).OpcaoSimplesEmitente(),
                                    shared::LeParametro(m_conexao, QStringLiteral("EMITENTE_CRT")));
        FormCampos->setRowVisible(dblCSOSN, campo == QLatin1String("CSOSN"));
        FormCampos->setRowVisible(dblCST, campo == QLatin1String("CST"));
    }
    if (Tag == kModoVenda) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsPedidoCompra), true);
        chbxIncluirFatura->setChecked(TextoCampo(l, QStringLiteral("INCLUIR_FATURA")) != QLatin1String("N"));
        const bool lembrar =
            shared::LeParametro(m_conexao, QStringLiteral("NFV_ICMS_IPI_MANUAL")) == QLatin1String("S");
        impostosManuais->AbreVenda(l, lembrar);
        if (auto *s = m_hospede.Seriais())
            SincronizaCDSSERIAL(*s, CDSEST_SERIAL);
        if (auto *lv = m_hospede.LotesVenda())
            SincronizaCDSLOTEVENDA(*lv, cdsLoteVenda);
        if (shared::LeParametro(m_conexao, QStringLiteral("NFE_MOSTRAR_CUSTO")) == QLatin1String("N"))
            DBGridProdutos->setColumns(ColunasPesquisaProduto(false));
    } else {
        PageControl1->setTabVisible(PageControl1->indexOf(tsNFCompra), true);
        PageControl1->setTabVisible(PageControl1->indexOf(tsDI), true);
        st->pnlSTRetido->setVisible(true);
        // the last purchase's ST is a sale line's
        findChild<QPushButton *>(QStringLiteral("btnSTCompra"))->setVisible(false);
        LabelUnidade->setText(QStringLiteral("Unidade de Conversão"));
        PageControl1->setTabVisible(PageControl1->indexOf(tsPlanoContas),
                                    !shared::CFOPDevolucaoRetorno(m_hospede.CFOPPrincipal()));
        planoContas->CarregaPlanoContas();
        compra->PreencheEnquadramentos();
        chbxIncluirFatura->setVisible(false);
        impostosManuais->Esconde();
        if (auto *s = m_hospede.Seriais())
            SincronizaCDSSERIAL(*s, CDSEST_SERIAL);
        if (auto *lc = m_hospede.LotesCompra())
            SincronizaCDSLOTE(*lc, CDSLOTE);
        CarregaUnidades();
        btnUni_medidaIncluir->setVisible(bool(AbreCadastroUnidades));
        connect(cbUnidade, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_mostrandoLinha && bTerminou_OnShow)
                DefineCampo(m_hospede.Linhas(), QStringLiteral("UNI_MEDIDA"), cbUnidade->currentText());
            dblUni_medidaExit();
        });
        if (l.state() != DataSetState::Insert && !l.isEmpty())
            compra->AbreModoIPI(l);
    }
    if (l.state() != DataSetState::Insert && !l.isEmpty()) {
        AbrePesquisa(m_conexao, cdsEstoque,
                     MontaPesquisaIdentificador(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"))));
        if (cdsEstoque.isEmpty()) {
            shared::MostraMensagem(QStringLiteral("Produto não encontrado! Verifique se o cadastro do mesmo "
                                                  "encontra-se Ativo no módulo Estoque!"),
                                   MessageKind::Information);
            reject();
            return;
        }
        dsEstoqueDataChange();
        EditProduto->setText(TextoCampo(cdsEstoque, QStringLiteral("DESC_COM_NIVEL")).trimmed());
        AplicaProduto(false);
        PanelProduto->setEnabled(false);
        // the earlier line of a product typed again opens on its quantity, any other line on OK; a
        // purchase line whose IPI is an amount opens on its quantity
        if (iItem_Agrupar != 0 && KvDBEditQuantidade->isEnabled())
            KvDBEditQuantidade->setFocus();
        else
            BitBtnGravar->setFocus();
        if (Tag != kModoVenda && compra->cbIPI->currentIndex() == 1 && KvDBEditQuantidade->isEnabled())
            KvDBEditQuantidade->setFocus();
    }
    AtualizaTotalNota();
    st->lblICMSSubstituto->setVisible(Tag == kModoVenda);
    st->KvDBedtICMSSubstituto->setVisible(Tag == kModoVenda);
    spdbtnAlterar->setVisible(bool(AbreCadastroProduto));
    spdbtnIncluir->setVisible(bool(AbreCadastroProduto));
    findChild<QAction *>(QStringLiteral("Novo1"))->setVisible(bool(AbreCadastroProduto));
    MarcaModoPesquisa();
    LabelEmbalagem->setVisible(bkit || InteiroCampo(l, QStringLiteral("ID_KIT")) >= 1);
    bTerminou_OnShow = true;
    MostraLigados();
    TravaPreFatura();
    // a freight entered on a purchase that has no lines yet starts as its own line
    if (Tag != kModoVenda && ValorItemFrete > Currency() && l.state() == DataSetState::Insert &&
        l.recordCount() <= 1) {
        modoPesquisa = TModoPesquisa::Contendo;
        MarcaModoPesquisa();
        EditProduto->setText(QStringLiteral("Frete"));
        EditProdutoKeyPress(Qt::Key_Return);
    }
    // A new line starts in the product search.
    if (l.state() == DataSetState::Insert && EditProduto->isEnabled() && !EditProduto->isHidden() &&
        !KvDBEditQuantidade->hasFocus())
        EditProduto->setFocus(Qt::OtherFocusReason);
}

bool TFormCadItem::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == EditProduto && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && !spdbtnIncluir->isHidden()) {
        Novo1Click();
        return true;
    }
    // Down from the search goes into the list of products found, where Enter picks the current one.
    if (obj == EditProduto && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && DBGridProdutos->isVisible() &&
        cdsEstoque.active() && !cdsEstoque.isEmpty()) {
        DBGridProdutos->setFocus(Qt::TabFocusReason);
        return true;
    }
    // the search emptied by any key but Delete closes the list of products found
    if (obj == EditProduto && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Delete && EditProduto->text().isEmpty())
        DBGridProdutos->setVisible(false);
    if (obj == DBGridProdutos && event->type() == QEvent::KeyRelease && DBGridProdutos->isVisible() &&
        cdsEstoque.active() && !cdsEstoque.isEmpty())
        EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed().toUpper());
    if (obj == lblSimilares && event->type() == QEvent::MouseButtonRelease) {
        LabelSimilaresClick();
        return true;
    }
    // the agreement's discount is asked again after the product panel is entered anew
    if (obj == EditProduto && event->type() == QEvent::FocusIn)
        bdesconto_perguntou = false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (const auto &[combo, campo] : m_combosLigados)
            if (obj == combo && combo->itemText(0).isEmpty()) {
                combo->setCurrentIndex(0);
                return true;
            }
    if (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter))
        for (const auto &[c, destino] : m_enterCombos)
            if (obj == c) {
                if (QWidget *w = destino())
                    w->setFocus();
                else
                    focusNextChild();
                return true;
            }
    if (obj == dblCFOP && event->type() == QEvent::FocusIn)
        dblCFOPEnter();
    if (obj == KvDBEditQuantidade && event->type() == QEvent::FocusIn) {
        cqtd_anterior_ipi = cQtd_Ant = MoedaCampo(m_hospede.Linhas(), QStringLiteral("QTD_ITEM"));
        BloqueiaQtdComposicaoConfirmada(true);
    }
    // the quantity, the unit price and the discount take digits and the comma only; the discount also one
    // minus sign (a percentage)
    if ((obj == KvDBEditQuantidade || obj == KvDBEditUnitario || obj == KvDBEditDesc) &&
        event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(event)->text();
        const bool menos =
            obj == KvDBEditDesc && t == QLatin1String("-") && !KvDBEditDesc->text().contains(u'-');
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != u',' && !menos)
            return true;
    }
    return QDialog::eventFilter(obj, event);
}

} // namespace tavil::backoffice::items
