// The sale invoice window's header: series and model, the dates and the exit time, the nature of the
// operation and its buttons (export, future delivery, complement, marketplace, commitment note).
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

QWidget *TFormNFVenda::MontaCabecalho()
{
    auto *w = new QFrame(this);
    w->setObjectName(QStringLiteral("PanelEmitente"));
    w->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    emissaoNota = new TSecaoEmissaoNFVenda(*this, w, g);
    fraPesqTabelaPrecos = new shared::TfraPesqTabelaPrecos(m_conexao, w);
    fraPesqTabelaPrecos->setObjectName(QStringLiteral("fraPesqTabelaPrecos"));
    fraPesqTabelaPrecos->DataSet_Itens = &m_linhasTabPreco;
    fraPesqTabelaPrecos->hide();
    g->addWidget(fraPesqTabelaPrecos, 0, 8, 1, 2);

    auto *menu = new QMenu(this);
    ModosPesquisa(menu, modoNatureza, [this](sale_form::TModoPesquisa modo) {
        modoNatureza = modo;
        if (!EditNatOperacao->text().trimmed().isEmpty())
            EditNatOperacaoKeyPress(Qt::Key_Return);
    });
    PanelNatOperacao = PainelPesquisa(w, "PanelNatOperacao", EditNatOperacao, "EditNatOperacao",
                                      DBGridNatOperacao, "DBGridNatOperacao", menu);
    dsNat->setDataSet(&cdsNat_Operacao);
    DBGridNatOperacao->setDataSource(dsNat.get());
    g->addWidget(new QLabel(QStringLiteral("Natureza da operação"), w), 1, 3);
    g->addWidget(PanelNatOperacao, 1, 4, 1, 3);
    EditCFOP = Edit(w, "EditCFOP", 50, true);
    g->addWidget(EditCFOP, 1, 7);
    cbVendaInterna = new QCheckBox(QStringLiteral("Venda Interna"), w);
    cbVendaInterna->setObjectName(QStringLiteral("cbVendaInterna"));
    cbVendaInterna->setEnabled(false);
    g->addWidget(cbVendaInterna, 1, 8);

    EditNatOperacao->installEventFilter(this);
    PanelNatOperacao->installEventFilter(this);
    // The list's row chosen by double-click or Enter: as if typed, then the field's exit step.
    shared::EscolheNaLista(DBGridNatOperacao, [this] {
        EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString());
        EditNatOperacaoKeyPress(Qt::Key_Return);
        if (!DBGridNatOperacao->isVisible())
            PanelNatOperacaoExit();
    });
    connect(cbVendaInterna, &QCheckBox::toggled, this, [this](bool marcado) {
        dados.estado.cbVendaInterna = marcado;
        GravaCampo("VENDA_INTERNA", marcado ? 1 : 0);
    });
    // ticked or cleared by the user: the CFOP's first digit and the rates follow
    connect(cbVendaInterna, &QCheckBox::clicked, this, [this] {
        if (cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty())
            AjustaCFOPCliente();
        CalculaImpostos();
    });
    return w;
}

void TFormNFVenda::MostraCabecalho()
{
    const bool antes = dados.estado.bshowing;
    dados.estado.bshowing = true;
    emissaoNota->MostraEmissao();
    transporte->MostraTransporte();
    const QString pres = Campo("IND_PRES").toString().trimmed();
    for (int i = 0; i < dbcbxIND_PRES->count(); ++i)
        if (!pres.isEmpty() && dbcbxIND_PRES->itemText(i).startsWith(pres))
            dbcbxIND_PRES->setCurrentIndex(i);
    bitBtnMarketplace->setEnabled(IndicadorPresencaInformado(dbcbxIND_PRES->currentText()));
    DBCheckBoxProd_Rev->setChecked(Campo("PROD_REV").toString() == QLatin1String("N"));
    enderecoEntrega->dbchbxEnderecoEntrega->setChecked(Campo("ENDERECO_ENTREGA").toString() ==
                                                       QLatin1String("S"));
    adicionais->MostraAdicionais();
    cbVendaInterna->setChecked(dados.estado.cbVendaInterna);
    EditCFOP->setText(dados.estado.EditCFOP);
    totais->MostraTotais();
    dados.estado.bshowing = antes;
}

// --- nature of operation --------------------------------------------------------------------------------

void TFormNFVenda::EditNatOperacaoKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    sale_form::TOpcoesPesquisa op;
    op.modo = modoNatureza;
    op.a1NaoMovimenta = A1NaoMovimenta();
    const sale_form::TPesquisaPainel p =
        sale_form::MontaPesquisaPainel(TPainelPesquisa::Natureza, EditNatOperacao->text(), op);
    shared::CarregaDataSet(m_conexao, cdsNat_Operacao, p.sql, p.valores);
    DBGridNatOperacao->setColumns({GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                                   GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 45}});
    DBGridNatOperacao->show();
    if (cdsNat_Operacao.isEmpty()) {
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

void TFormNFVenda::AplicaNatureza()
{
    auto campo = [this](const char *c) {
        const auto *f = cdsNat_Operacao.findField(QString::fromLatin1(c));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    DBGridNatOperacao->hide();
    EditNatOperacao->setText(campo("DESCRICAO"));
    GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    dados.estado.EditCFOP = campo("CFOP");
    EditCFOP->setText(dados.estado.EditCFOP);
    if (!dados.estado.bshowing && !campo("UTILIZAR_END_ENTREGA").isEmpty())
        GravaCampo("ENDERECO_ENTREGA", campo("UTILIZAR_END_ENTREGA"));
    if (campo("NAO_INF_DATAHORA_NFE") == QLatin1String("S")) {
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
    }
    if (!campo("ID_PLANOCTA").isEmpty())
        dados.estado.dblPlanoContas = campo("ID_PLANOCTA").toInt();
    AplicaPagamentoDaNatureza();
}

void TFormNFVenda::AplicaPagamentoDaNatureza()
{
    if (!cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty())
        return;
    const auto *gfr = cdsNat_Operacao.findField(QStringLiteral("GFR"));
    const bool geraFinanceiro = gfr && !gfr->isNull() && gfr->asString().trimmed() == QLatin1String("F");
    if (!geraFinanceiro) {
        GravaCampo("ID_FMAPGTO", 1);
        GravaCampo("ID_PARCELA", 1);
    }
    if (aoAplicarPagamentoNatureza)
        aoAplicarPagamentoNatureza(geraFinanceiro);
}

void TFormNFVenda::PanelNatOperacaoExit()
{
    DBGridNatOperacao->hide();
    const QString texto = EditNatOperacao->text().trimmed();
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
        EditNatOperacao->setFocus();
        return;
    }
    const QString cfopNatureza = cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
    // the lines follow a changed nature when the user agrees
    if (!dados.estado.CFOPAntigo.isEmpty() && dados.estado.CFOPAntigo != cfopNatureza &&
        !dados.cdsNFV_Item.isEmpty()) {
        dados.estado.MostrouMSG_CliUF = false;
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da nova natureza "
                               "da operação?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconInformation) == platform::AnswerYes) {
            ClientDataSet &l = dados.cdsNFV_Item;
            for (l.first(); !l.eof(); l.next()) {
                l.edit();
                l.fieldByName(QStringLiteral("CFOP"))
                    .setAsString(sale_form::CFOPComPrimeiroDigito(u'5', cfopNatureza));
                l.post();
            }
            dados.estado.CFOPAntigo = cfopNatureza;
        }
    } else if (dados.estado.CFOPAntigo.isEmpty()) {
        dados.estado.CFOPAntigo = cfopNatureza;
    }
    GravaCampo("ID_NATOPE", cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).asInteger());
    EditNatOperacao->setText(cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    AjustaCFOPCliente();
    if (!dados.estado.bshowing && Tag == 0)
        sale_form::ReplicaCFOPItens(
            dados, dados.estado.EditCFOP, [this](const QString &c) { return ExisteCFOP(c); },
            A1NaoMovimenta());
    // the nature's observation goes into the additional information once
    if (!dados.estado.bshowing) {
        const auto *obs = cdsNat_Operacao.findField(QStringLiteral("OBSERVACAO"));
        const QString observacao = obs && !obs->isNull() ? obs->asString() : QString();
        if (const auto texto = sale_form::AnexaObservacaoNatureza(Campo("INF_COMP_EDIT").toString(),
                                                                  observacao, dados.estado.FObsAnterior)) {
            GravaCampo("INF_COMP_EDIT", *texto);
            DefineObsAnterior(dados, observacao.trimmed());
        }
    }
    AtualizaBotoesNatureza();
    CalculaImpostos();
}

void TFormNFVenda::AtualizaBotoesNatureza()
{
    const QString cfopNatureza =
        cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()
            ? cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed()
            : QString();
    const QString final = cfopNatureza.mid(1, 3);
    BitBtnEntregaFutura->setVisible(final == QLatin1String("116") || final == QLatin1String("117"));
    const bool exportacao = EditCFOP->text().trimmed().startsWith(QLatin1Char('7'));
    BitBtnExportacao->setVisible(exportacao);
    pnlExportacao->Habilita(exportacao);
}

void TFormNFVenda::BitBtnExportacaoClick()
{
    pnlExportacao->Mostra(BitBtnExportacao);
}

void TFormNFVenda::pnlExportacaoClick()
{
    pnlExportacao->hide();
}

void TFormNFVenda::BitBtnEntregaFuturaClick()
{
    // the future-delivery window belongs to the delivery control; it opens when installed
    QWidget *janela = shared::CriaFormulario(QStringLiteral("TFormEntregaFutura"), this);
    if (!janela) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, platform::MessageKind::Information);
        CalculaImpostos();
        return;
    }
    janela->setProperty("ID_Cliente", Campo("ID_CLIENTE").toInt());
    janela->setProperty("ID_NFVenda", Campo("ID_NFVENDA").toInt());
    // the quantities already on this invoice count as delivered
    ClientDataSet &l = dados.cdsNFV_Item;
    const bool contaItens = janela->metaObject()->indexOfMethod("AddItemNotaAtual(int,double)") >= 0;
    for (l.first(); contaItens && !l.eof(); l.next())
        if (l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() != QLatin1String("D"))
            QMetaObject::invokeMethod(
                janela, "AddItemNotaAtual",
                Q_ARG(int, int(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger())),
                Q_ARG(double, l.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency().toDouble()));
    if (auto *dialogo = qobject_cast<QDialog *>(janela)) {
        const int resultado = executaDialogo(*dialogo);
        // the quantities to deliver now become lines of the invoice
        if (auto *entrega = qobject_cast<sale_imports::TFormEntregaFutura *>(janela);
            entrega && resultado == QDialog::Accepted)
            sale_imports::AdicionaEntregasNaNota(m_conexao, dados, entrega->Entregas());
    }
    delete janela;
    CalculaImpostos();
    produtos->AtualizaBotoesItens();
}

} // namespace tavil::backoffice::sale
