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
    LabelNumeroNF = new QLabel(QStringLiteral("Nº 000000000"), w);
    LabelNumeroNF->setObjectName(QStringLiteral("LabelNumeroNF"));
    QFont f = LabelNumeroNF->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    LabelNumeroNF->setFont(f);
    LabelSerie = new QLabel(QStringLiteral("Série/Modelo"), w);
    LabelSerie->setObjectName(QStringLiteral("LabelSerie"));
    dblSerieModelo = new QComboBox(w);
    dblSerieModelo->setObjectName(QStringLiteral("dblSerieModelo"));
    dblSerieModelo->setFixedWidth(90);
    KvDBEditDtEmissao = Edit(w, "KvDBEditDtEmissao", 80);
    KvDBEditDtSaida = Edit(w, "KvDBEditDtSaida", 80);
    KvDBEditHrSaida = Edit(w, "KvDBEditHrSaida", 60);
    dblVendedor = new QComboBox(w);
    dblVendedor->setObjectName(QStringLiteral("dblVendedor"));
    g->addWidget(LabelNumeroNF, 0, 0);
    g->addWidget(LabelSerie, 0, 1);
    g->addWidget(dblSerieModelo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Emissão"), w), 0, 3);
    g->addWidget(KvDBEditDtEmissao, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Saída"), w), 0, 5);
    g->addWidget(KvDBEditDtSaida, 0, 6);
    g->addWidget(KvDBEditHrSaida, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Vendedor"), w), 1, 0);
    g->addWidget(dblVendedor, 1, 1, 1, 2);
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
    connect(KvDBEditHrSaida, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditHoraSaidaExit);
    connect(KvDBEditDtEmissao, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditDtEmissaoExit);
    connect(KvDBEditDtSaida, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditDtSaidaExit);
    connect(dblSerieModelo, &QComboBox::activated, this, [this] { dblSerieModeloExit(); });
    connect(dblVendedor, &QComboBox::activated, this,
            [this] { GravaCampo("ID_VENDEDOR", dblVendedor->currentData()); });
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
    const int numero = Campo("NF_NUMERO").toInt();
    int proxima = numero;
    const QString serie = Campo("NF_SERIE").toString().trimmed();
    const QString modelo = Campo("NF_MODELO").toString().trimmed();
    for (int r = 0; r < CDSNFVENDA_GEN_ID.recordCount(); ++r)
        if (CDSNFVENDA_GEN_ID.valueAt(r, 2).toString().trimmed() == serie &&
            CDSNFVENDA_GEN_ID.valueAt(r, 3).toString().trimmed() == modelo) {
            dblSerieModelo->setCurrentIndex(r);
            if (numero == 0)
                proxima = CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt();
        }
    LabelNumeroNF->setText(sale_form::RotuloNumeroNF(proxima));
    if (!dblSerieModelo->currentText().isEmpty())
        LabelSerie->setText(dblSerieModelo->currentText());
    KvDBEditDtEmissao->setText(Campo("DT_EMISSAO").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    KvDBEditDtSaida->setText(Campo("DT_SAIDA").toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QVariant hora = Campo("HR_SAIDA");
    KvDBEditHrSaida->setText(hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("HH:mm:ss")));
    const int vendedor = dblVendedor->findData(Campo("ID_VENDEDOR"));
    dblVendedor->setCurrentIndex(vendedor < 0 ? 0 : vendedor);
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

void TFormNFVenda::KvDBEditHoraSaidaExit()
{
    const sale_form::THoraDigitada h = sale_form::LeHoraDigitada(KvDBEditHrSaida->text());
    if (!h.valida) {
        shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
        const QVariant antes = Campo("HR_SAIDA");
        KvDBEditHrSaida->setText(antes.isNull() ? QString()
                                                : antes.toTime().toString(QStringLiteral("HH:mm:ss")));
        KvDBEditHrSaida->setFocus();
        return;
    }
    GravaCampo("HR_SAIDA", h.hora ? QVariant(*h.hora) : QVariant());
}

void TFormNFVenda::KvDBEditDtEmissaoExit()
{
    if (dados.estado.bshowing)
        return;
    const QDate hoje = dataServidor();
    const QVariant saidaCampo = Campo("DT_SAIDA");
    const QDate saida = saidaCampo.isNull() ? QDate() : saidaCampo.toDate();
    const QString texto = KvDBEditDtEmissao->text().trimmed();
    QDate emissao = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!texto.isEmpty() && texto != QLatin1String("/  /") && !emissao.isValid())
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
    if (!emissao.isValid()) {
        emissao = hoje;
    } else {
        // no later than the exit date allows (an exit date before today sets no limit)
        const qint64 dias = saida.isValid() ? hoje.daysTo(saida) : -1;
        if (dias >= 0 && !shared::ValidaDataDigitada(
                             m_conexao, emissao.toString(QStringLiteral("dd/MM/yyyy")), -1, int(dias), true))
            emissao = hoje;
    }
    GravaCampo("DT_EMISSAO", emissao.startOfDay());
    if (saida.isValid() && saida < emissao) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", emissao.startOfDay());
    }
    MostraCabecalho();
}

void TFormNFVenda::KvDBEditDtSaidaExit()
{
    if (dados.estado.bshowing)
        return;
    const QString texto = KvDBEditDtSaida->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("/  /")) {
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
        MostraCabecalho();
        return;
    }
    const QDate saida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!saida.isValid()) {
        shared::MostraMensagem(QStringLiteral("Data inválida"), platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", QVariant());
        GravaCampo("HR_SAIDA", QVariant());
        KvDBEditDtSaida->clear();
        KvDBEditDtSaida->setFocus();
        return;
    }
    GravaCampo("DT_SAIDA", saida.startOfDay());
    const QVariant emissaoCampo = Campo("DT_EMISSAO");
    if (!emissaoCampo.isNull() && emissaoCampo.toDate() > saida) {
        shared::MostraMensagem(QStringLiteral("A data de saída não pode ser menor que a data de emissão."),
                               platform::MessageKind::Warning);
        GravaCampo("DT_SAIDA", emissaoCampo.toDate().startOfDay());
        KvDBEditDtSaida->setFocus();
    }
    MostraCabecalho();
}

void TFormNFVenda::dblSerieModeloExit()
{
    const int r = dblSerieModelo->currentIndex();
    if (r < 0 || r >= CDSNFVENDA_GEN_ID.recordCount())
        return;
    const QString serie = CDSNFVENDA_GEN_ID.valueAt(r, 2).toString();
    const QString modelo = CDSNFVENDA_GEN_ID.valueAt(r, 3).toString();
    if (modelo.trimmed() != QLatin1String("55") && ufEmitente.toUpper() == QLatin1String("SC")) {
        shared::MostraMensagem(QStringLiteral("Permitido somente NF eletrônica para a UF do emitente."),
                               platform::MessageKind::Information);
        dblSerieModelo->setFocus();
        return;
    }
    // a printed series needs its dot-matrix printer set up for this user; the choice still goes on
    if (modelo.trimmed() != QLatin1String("55") && !dados.estado.bshowing) {
        const QString aviso =
            sale_form::AvisoImpressoraSerie(shared::ArquivoIniLocal, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt());
        if (!aviso.isEmpty()) {
            shared::MostraMensagem(aviso, platform::MessageKind::Information);
            dblSerieModelo->setFocus();
        }
    }
    if (CDSNFVENDA_GEN_ID.valueAt(r, 4).toInt() == 0) {
        const std::optional<QString> resposta = perguntaNumeroSerie();
        const std::optional<int> numero =
            sale_form::NumeroInicialSerie(resposta.value_or(QStringLiteral("0")));
        if (!numero) {
            shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Information);
            dblSerieModelo->setFocus();
            return;
        }
        if (!sale_form::GravaNumeroInicialSerie(m_conexao, CDSNFVENDA_GEN_ID.valueAt(r, 1).toInt(),
                                                *numero)) {
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Information);
            return;
        }
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        sale_form::CarregaSeries(m_conexao, CDSNFVENDA_GEN_ID, Tag == 0, m_parametros.ambiente);
    }
    GravaCampo("NF_SERIE", serie);
    GravaCampo("NF_MODELO", modelo);
    MostraCabecalho();
    if (A1NaoMovimenta()) {
        EditNatOperacao->clear();
        EditNatOperacao->setFocus();
    }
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

// --- complement, intermediary, commitment note -----------------------------------------------------

void TFormNFVenda::btnComplementoClick()
{
    if (origem)
        return;
    auto d = std::make_unique<TFormNFVenda_Pesquisa_Origem>(m_conexao, this);
    if (!ExecutaDialogo(*d))
        return;
    btnComplemento->setEnabled(false);
    btnComplemento->setText(QStringLiteral("Comp. NF: %1").arg(d->NumeroOrigem()));
    dados.estado.bCamposImpostosManual = true;
    totais->HabilitaImpostosManuais();
    origem = std::move(d);
}

void TFormNFVenda::bitBtnMarketplaceClick()
{
    TFormNFeIntermediador d(m_conexao, this);
    d.executaDialogo = executaDialogo;
    d.FInd_Intermed = Campo("IND_INTERMED").toString();
    d.FID_Intermed = Campo("ID_INTERMED").toInt();
    d.FormShow();
    ExecutaDialogo(d);
    GravaCampo("IND_INTERMED", d.FInd_Intermed);
    GravaCampo("ID_INTERMED", d.FID_Intermed);
    FInd_Intermed = d.FInd_Intermed;
    FID_Intermed = d.FID_Intermed;
}

void TFormNFVenda::bNotaEmpenhoClick()
{
    TfmCompraNotaEmpenho d(this);
    d.edtNotaEmpenho->setText(Campo("NOTA_EMPENHO_COMPRA").toString());
    d.edtPedido->setText(Campo("PEDIDO_COMPRA").toString());
    d.edtContrato->setText(Campo("CONTRATO_COMPRA").toString());
    if (!ExecutaDialogo(d))
        return;
    GravaCampo("NOTA_EMPENHO_COMPRA", d.edtNotaEmpenho->text());
    GravaCampo("PEDIDO_COMPRA", d.edtPedido->text());
    GravaCampo("CONTRATO_COMPRA", d.edtContrato->text());
}

} // namespace tavil::backoffice::sale
