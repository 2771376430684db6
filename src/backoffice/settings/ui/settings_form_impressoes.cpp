// The settings form's page "Impressões": the printers, the card layouts and the receipt printer.
#include "backoffice/settings/ui/settings_form_pages_apoio.h"

namespace tavil::backoffice {

// --- "Impressões" ---

void TFormParametrizacoes::montaImpressoes(QWidget *conteudo, QVBoxLayout *layout)
{
    auto *lista = nomeado(new QGroupBox(QStringLiteral("Impressoras"), conteudo), "PanelImpressoes1");
    auto *v = new QVBoxLayout(lista);
    DBGridImpressoras = grade(lista, "DBGridImpressoras",
                              {QStringLiteral("Cód."), QStringLiteral("Tipo"), QStringLiteral("Nome"),
                               QStringLiteral("Porta"), QStringLiteral("Ativo")});
    v->addWidget(DBGridImpressoras);
    auto *botoes = new QHBoxLayout;
    BitBtnAtualiza = nomeado(new QPushButton(QStringLiteral("Atualizar"), lista), "BitBtnAtualiza");
    BitBtnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), lista), "BitBtnAlterar");
    botoes->addStretch();
    botoes->addWidget(BitBtnAtualiza);
    botoes->addWidget(BitBtnAlterar);
    v->addLayout(botoes);
    layout->addWidget(lista);
    connect(BitBtnAtualiza, &QPushButton::clicked, this, [this] { BitBtnAtualizaClick(); });
    connect(BitBtnAlterar, &QPushButton::clicked, this, [this] { DBGridImpressorasDblClick(); });
    connect(DBGridImpressoras, &QTableWidget::cellDoubleClicked, this,
            [this] { DBGridImpressorasDblClick(); });

    // The record of one printer.
    PanelFicha = nomeado(new QGroupBox(QStringLiteral("Impressora"), conteudo), "PanelFicha");
    auto *f = new QVBoxLayout(PanelFicha);
    auto *titulo = new QHBoxLayout;
    titulo->addStretch();
    SpeedButtonX = nomeado(new QPushButton(QStringLiteral("X"), PanelFicha), "SpeedButtonX");
    SpeedButtonX->setFixedWidth(24);
    titulo->addWidget(SpeedButtonX);
    f->addLayout(titulo);
    auto campo = [&](const QString &legenda, QWidget *w) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(rotulo(legenda, PanelFicha));
        linha->addWidget(w, 1);
        f->addLayout(linha);
        return linha;
    };
    KvDBEditNome = nomeado(new QLineEdit(PanelFicha), "KvDBEditNome");
    KvDBEditNome->setReadOnly(true);
    KvDBEditPorta = nomeado(new QLineEdit(PanelFicha), "KvDBEditPorta");
    KvDBEditPorta->setReadOnly(true);
    DBComboBoxTipo = nomeado(new QComboBox(PanelFicha), "DBComboBoxTipo");
    DBComboBoxTipo->addItems(TiposImpressora());
    DBCheckBoxAtivo = nomeado(new QCheckBox(QString(), PanelFicha), "DBCheckBoxAtivo");
    edtMargemEsquerda = nomeado(new QLineEdit(PanelFicha), "edtMargemEsquerda");
    edtMargemEsquerda->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,3}")), edtMargemEsquerda));
    edtMargemEsquerda->installEventFilter(this);
    campo(QStringLiteral("Descrição:"), KvDBEditNome);
    campo(QStringLiteral("Porta:"), KvDBEditPorta);
    campo(QStringLiteral("Tipo:"), DBComboBoxTipo);
    auto *margem = campo(QStringLiteral("Margem Esq.:"), edtMargemEsquerda);
    auto *mm = rotulo(QStringLiteral("(mm)"), PanelFicha, "LabelMargemMM");
    margem->addWidget(mm);
    btTesteImpressaoMini =
        nomeado(new QPushButton(QStringLiteral("Teste de Impressão"), PanelFicha), "btTesteImpressaoMini");
    margem->addWidget(btTesteImpressaoMini);
    campo(QStringLiteral("Ativo:"), DBCheckBoxAtivo);
    auto *fb = new QHBoxLayout;
    BitBtnOKFicha = nomeado(new QPushButton(QStringLiteral("OK"), PanelFicha), "BitBtnOKFicha");
    BitBtnCancelarFicha =
        nomeado(new QPushButton(QStringLiteral("Cancelar"), PanelFicha), "BitBtnCancelarFicha");
    fb->addStretch();
    fb->addWidget(BitBtnOKFicha);
    fb->addWidget(BitBtnCancelarFicha);
    f->addLayout(fb);
    PanelFicha->setVisible(false);
    PanelFicha->setEnabled(false);
    layout->addWidget(PanelFicha);
    connect(DBComboBoxTipo, &QComboBox::activated, this, [this] { DBComboBoxTipoClick(); });
    connect(BitBtnOKFicha, &QPushButton::clicked, this, [this] { BitBtnOKFichaClick(); });
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, [this] { BitBtnCancelarFichaClick(); });
    connect(SpeedButtonX, &QPushButton::clicked, this, [this] { BitBtnCancelarFichaClick(); });
    connect(btTesteImpressaoMini, &QPushButton::clicked, this, [this] { btTesteImpressaoMiniClick(); });

    // The choice of printer per kind of document.
    PanelImpressoes = nomeado(new QGroupBox(QStringLiteral("Impressões"), conteudo), "PanelImpressoes");
    auto *c = new QVBoxLayout(PanelImpressoes);
    auto lookup = [&](const char *nome, const QString &campoEscolha) {
        auto *combo = nomeado(new QComboBox(PanelImpressoes), nome);
        combo->installEventFilter(this);
        lookupsImpressao.insert(campoEscolha, combo);
        m_controles.insert(combo->objectName(), combo);
        connect(combo, &QComboBox::activated, this, [this, combo, campoEscolha](int indice) {
            cdsImpressoes[campoEscolha] = combo->itemData(indice).toInt();
        });
        return combo;
    };
    auto linhaEscolha = [&](const QString &legenda, std::initializer_list<QWidget *> ws) {
        auto *w = new QWidget(PanelImpressoes);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *r = rotulo(legenda, w);
        r->setFixedWidth(110);
        h->addWidget(r);
        for (QWidget *x : ws) {
            x->setParent(w);
            h->addWidget(x, 1);
        }
        c->addWidget(w);
        return w;
    };
    auto *boleto = linhaEscolha(QStringLiteral("Boletos:"),
                                {lookup("DBLookupComboBoxBoleto", QStringLiteral("BOLETO"))});
    boleto->setVisible(false);
    linhaEscolha(QStringLiteral("NF.Série/Modelo:"),
                 {lookup("DBLookupComboBoxNFS1", QStringLiteral("NF1")),
                  lookup("DBLookupComboBoxSerieModelo1", QStringLiteral("NF1_NR"))});
    linhaEscolha(QStringLiteral("NF.Série/Modelo:"),
                 {lookup("DBLookupComboBoxNFS2", QStringLiteral("NF2")),
                  lookup("DBLookupComboBoxSerieModelo2", QStringLiteral("NF2_NR"))});
    linhaEscolha(QStringLiteral("Etiqueta térmica:"),
                 {lookup("DBLookupComboBoxEtiqueta", QStringLiteral("ETIQUETA_TERMICA"))});
    const QString mini = QStringLiteral("Imprimir em mini-impressora - 80mm");
    chkReciboMiniImpressora = nomeado(new QCheckBox(mini), "chkReciboMiniImpressora");
    linhaEscolha(QStringLiteral("Recibo:"),
                 {chkReciboMiniImpressora, lookup("DBLookupComboBoxRecibo", QStringLiteral("RECIBO"))});
    chkDAVsMiniImpressora = nomeado(new QCheckBox(mini), "chkDAVsMiniImpressora");
    linhaEscolha(QStringLiteral("DAV/DAV-OS:"),
                 {lookup("DBLookupComboBoxDAVs", QStringLiteral("DAV_NORMAL")), chkDAVsMiniImpressora,
                  lookup("DBLookupComboBoxDAVsMini", QStringLiteral("DAVS"))});
    chkReceitaMiniImpressora = nomeado(new QCheckBox(mini), "chkReceitaMiniImpressora");
    LinhaReceita = linhaEscolha(
        QStringLiteral("Compr. receita:"),
        {chkReceitaMiniImpressora, lookup("DBLookupComboBoxReceita", QStringLiteral("RECEITA"))});
    SpeedButton1 = nomeado(
        new QPushButton(QStringLiteral("Impressoras diferentes para DAV/DAVOS/Pedidos"), PanelImpressoes),
        "SpeedButton1");
    c->addWidget(SpeedButton1);
    c->addWidget(Controle(QStringLiteral("chbxFUNCIONARIO_APELIDO")));
    c->addWidget(
        rotulo(QStringLiteral("Obs. As definições acima terão efeito somente para este equipamento."),
               PanelImpressoes));
    layout->addWidget(PanelImpressoes);
    connect(chkReciboMiniImpressora, &QCheckBox::clicked, this, [this] { chkReciboMiniImpressoraClick(); });
    connect(chkDAVsMiniImpressora, &QCheckBox::clicked, this, [this] { chkDAVsMiniImpressoraClick(); });
    connect(chkReceitaMiniImpressora, &QCheckBox::clicked, this, [this] { chkReceitaMiniImpressoraClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

QList<TImpressoraLocal> TFormParametrizacoes::ImpressorasAtivas() const
{
    QList<TImpressoraLocal> ativas;
    for (const TImpressoraLocal &imp : cdsImpressora)
        if (imp.ativo == QLatin1String("S"))
            ativas.append(imp);
    return ativas;
}

void TFormParametrizacoes::mostraImpressoras()
{
    const int atual = linhaAtual(DBGridImpressoras);
    DBGridImpressoras->setRowCount(int(cdsImpressora.size()));
    for (int i = 0; i < cdsImpressora.size(); ++i) {
        const TImpressoraLocal &imp = cdsImpressora.at(i);
        // An inactive printer is drawn in silver.
        const QColor cor = imp.ativo == QLatin1String("N") ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
        defineCelula(DBGridImpressoras, i, 0, QString::number(imp.codigo), cor);
        defineCelula(DBGridImpressoras, i, 1, imp.tipo, cor);
        defineCelula(DBGridImpressoras, i, 2, imp.nome, cor);
        defineCelula(DBGridImpressoras, i, 3, imp.porta, cor);
        defineCelula(DBGridImpressoras, i, 4, imp.ativo, cor);
    }
    if (!cdsImpressora.isEmpty())
        DBGridImpressoras->setCurrentCell(qBound(0, atual, int(cdsImpressora.size()) - 1), 0);
    preencheLookupsImpressao();
}

void TFormParametrizacoes::preencheLookupsImpressao()
{
    const QList<TImpressoraLocal> ativas = ImpressorasAtivas();
    for (auto it = lookupsImpressao.cbegin(); it != lookupsImpressao.cend(); ++it) {
        QComboBox *combo = it.value();
        const bool serie = it.key().endsWith(QLatin1String("_NR"));
        combo->clear();
        if (serie) {
            for (int i = 0; i < dblSerieModelo->count(); ++i)
                combo->addItem(dblSerieModelo->itemText(i), dblSerieModelo->itemData(i));
        } else {
            for (const TImpressoraLocal &imp : ativas)
                combo->addItem(imp.nome + QLatin1Char(';') + imp.tipo + QLatin1Char(';') + imp.porta,
                               imp.codigo);
        }
        combo->setCurrentIndex(combo->findData(cdsImpressoes.value(it.key(), 0)));
    }
    lookupsImpressao.value(QStringLiteral("RECIBO"))->setEnabled(chkReciboMiniImpressora->isChecked());
    lookupsImpressao.value(QStringLiteral("DAVS"))->setEnabled(chkDAVsMiniImpressora->isChecked());
    lookupsImpressao.value(QStringLiteral("RECEITA"))->setEnabled(chkReceitaMiniImpressora->isChecked());
}

void TFormParametrizacoes::PageControlParametrosChange()
{
    const QString pagina = PageControlParametros->currentWidget()->objectName();
    if (pagina == QLatin1String("TabSheetImpressoes")) {
        cdsImpressora = ReconstroiImpressoras(cdsImpressora, ImpressorasSistema());
        mostraImpressoras();
    } else if (pagina == QLatin1String("tsSPC")) {
        tsSPCShow();
    } else if (pagina == QLatin1String("tsTEF")) {
        tsTEFShow();
    }
}

void TFormParametrizacoes::BitBtnAtualizaClick()
{
    try {
        GravaImpressorasLocais(shared::ArquivoIniLocal, cdsImpressora);
    } catch (const shared::IniWriteError &) {
        // The writer showed its message.
    }
    mostraImpressoras();
}

void TFormParametrizacoes::DBGridImpressorasDblClick()
{
    const int linha = linhaAtual(DBGridImpressoras);
    if (linha < 0 || linha >= cdsImpressora.size())
        return;
    m_linhaFicha = linha;
    m_fichaOriginal = cdsImpressora.at(linha);
    PanelImpressoes->setVisible(false);
    KvDBEditNome->setText(m_fichaOriginal.nome);
    KvDBEditPorta->setText(m_fichaOriginal.porta);
    DBComboBoxTipo->setCurrentIndex(int(TiposImpressora().indexOf(m_fichaOriginal.tipo)));
    DBCheckBoxAtivo->setChecked(m_fichaOriginal.ativo == QLatin1String("S"));
    edtMargemEsquerda->setText(QString::number(m_fichaOriginal.margemEsquerda));
    PanelFicha->setVisible(true);
    PanelFicha->setEnabled(true);
    DBComboBoxTipo->setFocus();
    aplicaTipoFicha();
}

void TFormParametrizacoes::aplicaTipoFicha()
{
    const bool mini = DBComboBoxTipo->currentText() == kTipoMiniImpressora;
    PanelFicha->setMinimumHeight(mini ? 212 : 174);
    edtMargemEsquerda->setVisible(mini);
    PanelFicha->findChild<QLabel *>(QStringLiteral("LabelMargemMM"))->setVisible(mini);
    btTesteImpressaoMini->setVisible(mini);
    btTesteImpressaoMini->setEnabled(mini && shared::FormularioInstalado(kTeste80Colunas));
    if (mini) {
        edtMargemEsquerda->setFocus();
        edtMargemEsquerda->selectAll();
    } else {
        BitBtnOKFicha->setFocus();
    }
}

void TFormParametrizacoes::DBComboBoxTipoClick()
{
    aplicaTipoFicha();
}

void TFormParametrizacoes::BitBtnOKFichaClick()
{
    if (m_linhaFicha < 0)
        return;
    if (DBComboBoxTipo->currentIndex() < 0) {
        shared::MostraMensagem(QStringLiteral("Campo %s deve ser selecionado.")
                                   .replace(QLatin1String("%s"), QStringLiteral("Tipo")),
                               MessageKind::Information);
        return;
    }
    edtMargemEsquerdaExit();
    TImpressoraLocal &imp = cdsImpressora[m_linhaFicha];
    imp.tipo = DBComboBoxTipo->currentText();
    imp.ativo = DBCheckBoxAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    imp.margemEsquerda = qBound(-999, edtMargemEsquerda->text().toInt(), 999);
    fechaFicha();
}

void TFormParametrizacoes::BitBtnCancelarFichaClick()
{
    fechaFicha();
}

void TFormParametrizacoes::fechaFicha()
{
    m_linhaFicha = -1;
    PanelImpressoes->setVisible(true);
    PanelFicha->setVisible(false);
    PanelFicha->setEnabled(false);
    BitBtnAtualizaClick();
    DBGridImpressoras->setFocus();
}

void TFormParametrizacoes::edtMargemEsquerdaExit()
{
    if (edtMargemEsquerda->text().trimmed().isEmpty() || edtMargemEsquerda->text() == QLatin1String("-"))
        edtMargemEsquerda->setText(QStringLiteral("0"));
}

void TFormParametrizacoes::btTesteImpressaoMiniClick()
{
    QWidget *relatorio = shared::CriaFormulario(kTeste80Colunas, this);
    if (!relatorio)
        return;
    try {
        relatorio->setProperty("NomeImpressora", KvDBEditNome->text());
        relatorio->setProperty("MargemEsquerda", edtMargemEsquerda->text().toInt());
        if (auto *dialogo = qobject_cast<QDialog *>(relatorio))
            dialogo->exec();
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Error);
    }
    delete relatorio;
}

void TFormParametrizacoes::chkReciboMiniImpressoraClick()
{
    if (!chkReciboMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("RECIBO")] = 0;
    preencheLookupsImpressao();
}

void TFormParametrizacoes::chkDAVsMiniImpressoraClick()
{
    if (!chkDAVsMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("DAVS")] = 0;
    preencheLookupsImpressao();
}

void TFormParametrizacoes::chkReceitaMiniImpressoraClick()
{
    if (!chkReceitaMiniImpressora->isChecked())
        cdsImpressoes[QStringLiteral("RECEITA")] = 0;
    preencheLookupsImpressao();
}

} // namespace tavil::backoffice
