// The sale invoice window's carrier and parties: the carrier, its vehicles and plate, the pickup and
// delivery places, the additional data.
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

void TFormNFVenda::MontaTransportadora()
{
    PanelDadosTransportadora =
        new TSecaoNFVenda(QStringLiteral("PanelDadosTransportadora"),
                          QStringLiteral("Transportador/Volumes transportados"), 57, this);
    auto *g = new QGridLayout(PanelDadosTransportadora->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    QWidget *c = PanelDadosTransportadora->corpo;
    ComboBoxFrete = new QComboBox(c);
    ComboBoxFrete->setObjectName(QStringLiteral("ComboBoxFrete"));
    ComboBoxFrete->addItems({QStringLiteral("0-Contrat. Frete p/conta do Remet.(CIF)"),
                             QStringLiteral("1-Contrat. Frete p/conta do Dest.(FOB)"),
                             QStringLiteral("2-Contrat. Frete p/conta de Terceiros"),
                             QStringLiteral("3-Transp. Próprio p/conta do Remet."),
                             QStringLiteral("4-Transp. Próprio p/conta do Dest."),
                             QStringLiteral("9-Sem Ocorrência de Transporte")});
    dblTransportadora = new QComboBox(c);
    dblTransportadora->setObjectName(QStringLiteral("dblTransportadora"));
    dblTransportadora->setToolTip(QStringLiteral("F5 para atualizar o cadastro de transportadoras"));
    EditCNPJTransp = Edit(c, "EditCNPJTransp", 130, true);
    EditEndTransp = Edit(c, "EditEndTransp", 0, true);
    EditMunicipioTransp = Edit(c, "EditMunicipioTransp", 0, true);
    EditUFTransp = Edit(c, "EditUFTransp", 30, true);
    EditIETransp = Edit(c, "EditIETransp", 110, true);
    KvDBEditPlaca = Edit(c, "KvDBEditPlaca", 80);
    KvDBEditPlaca->setMaxLength(7);
    ComboBoxUF_VEICULO = new QComboBox(c);
    ComboBoxUF_VEICULO->setObjectName(QStringLiteral("ComboBoxUF_VEICULO"));
    ComboBoxUF_VEICULO->addItem(QString());
    ComboBoxUF_VEICULO->addItems(
        {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
         QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
         QStringLiteral("EX"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"),
         QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
         QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
         QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"),
         QStringLiteral("SC"), QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")});
    KvDBEditANTT = Edit(c, "KvDBEditANTT", 110);
    KvDBEditANTT->setMaxLength(20);
    btnVeiculo = Botao(c, "btnVeiculo", QStringLiteral("Veículos"));
    KvDBEditQtdVolumes = Edit(c, "KvDBEditQtdVolumes", 60);
    KvDBEditEspecie = Edit(c, "KvDBEditEspecie", 90);
    KvDBEditMarca = Edit(c, "KvDBEditMarca", 90);
    KvDBEditPesoBruto = Edit(c, "KvDBEditPesoBruto", 70);
    KvDBEditPesoLiquido = Edit(c, "KvDBEditPesoLiquido", 70);
    g->addWidget(new QLabel(QStringLiteral("Frete"), c), 0, 0);
    g->addWidget(ComboBoxFrete, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Transportador"), c), 0, 3);
    g->addWidget(dblTransportadora, 0, 4, 1, 3);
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
    m_corpo->addWidget(PanelDadosTransportadora);
    connect(ComboBoxFrete, &QComboBox::activated, this, [this] {
        GravaCampo("TIPO_FRETE", ComboBoxFrete->currentText().left(1));
        dados.estado.ComboBoxFrete = ComboBoxFrete->currentText();
        CalculaImpostos();
    });
    connect(dblTransportadora, &QComboBox::activated, this, &TFormNFVenda::dblTransportadoraChange);
    connect(KvDBEditPlaca, &QLineEdit::editingFinished, this, &TFormNFVenda::KvDBEditPlacaExit);
    connect(ComboBoxUF_VEICULO, &QComboBox::activated, this,
            [this] { GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText()); });
    connect(KvDBEditANTT, &QLineEdit::editingFinished, this,
            [this] { GravaCampo("ANTT", KvDBEditANTT->text()); });
    connect(btnVeiculo, &QPushButton::clicked, this, &TFormNFVenda::btnVeiculoClick);
    for (auto [e, campo] : {std::pair{KvDBEditEspecie, "ESPECIE"}, std::pair{KvDBEditMarca, "MARCA"}})
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] { GravaCampo(campo, e->text()); });
    for (auto [e, campo] :
         {std::pair{KvDBEditQtdVolumes, "QTD_VOLUM"}, std::pair{KvDBEditPesoBruto, "PES_BRUTO"},
          std::pair{KvDBEditPesoLiquido, "PES_LIQUID"}})
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            Currency v = LeMoeda(e->text());
            if (v < Currency()) {
                shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                       platform::MessageKind::Information);
                v = Currency();
                e->setFocus();
            }
            GravaCampo(campo, QVariant::fromValue(v));
            e->setText(TextoMoeda(QVariant::fromValue(v)));
        });
}

void TFormNFVenda::MontaAdicionais()
{
    PanelDadosAdicionais = new TSecaoNFVenda(QStringLiteral("PanelDadosAdicionais"),
                                             QStringLiteral("Dados adicionais"), 21, this);
    auto *linha = new QHBoxLayout(PanelDadosAdicionais->corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    dbredtINF_COMP_FIXA = new QPlainTextEdit(PanelDadosAdicionais->corpo);
    dbredtINF_COMP_FIXA->setObjectName(QStringLiteral("dbredtINF_COMP_FIXA"));
    dbredtINF_COMP_EDIT = new QPlainTextEdit(PanelDadosAdicionais->corpo);
    dbredtINF_COMP_EDIT->setObjectName(QStringLiteral("dbredtINF_COMP_EDIT"));
    for (QPlainTextEdit *e : {dbredtINF_COMP_FIXA, dbredtINF_COMP_EDIT}) {
        e->setToolTip(QStringLiteral("Atenção!\nTAB para sair do campo"));
        e->setTabChangesFocus(true);
        e->setFixedHeight(70);
        linha->addWidget(e);
    }
    connect(dbredtINF_COMP_FIXA, &QPlainTextEdit::textChanged, this,
            [this] { GravaCampo("INF_COMP_FIXA", dbredtINF_COMP_FIXA->toPlainText()); });
    connect(dbredtINF_COMP_EDIT, &QPlainTextEdit::textChanged, this,
            [this] { GravaCampo("INF_COMP_EDIT", dbredtINF_COMP_EDIT->toPlainText()); });
    m_corpo->addWidget(PanelDadosAdicionais);
}

void TFormNFVenda::MontaLocais()
{
    PanelLocais = new TSecaoNFVenda(QStringLiteral("PanelLocais"),
                                    QStringLiteral("Local de Retirada/Entrega"), 21, this);
    auto *g = new QGridLayout(PanelLocais->corpo);
    g->setContentsMargins(0, 0, 0, 0);
    auto *menu = new QMenu(this);
    ModosPesquisa(menu, modoLocais, [this](sale_form::TModoPesquisa modo) {
        modoLocais = modo;
        if (!EditRetirada->text().trimmed().isEmpty())
            EditRetiradaKeyPress(Qt::Key_Return);
        if (!EditEntrega->text().trimmed().isEmpty())
            EditEntregaKeyPress(Qt::Key_Return);
    });
    pnlRetirada = PainelPesquisa(PanelLocais->corpo, "pnlNomeRetirada", EditRetirada, "EditRetirada",
                                 DBGridRetirada, "DBGridRetirada", menu);
    pnlEntrega = PainelPesquisa(PanelLocais->corpo, "pnlPesquisaEntrega", EditEntrega, "EditEntrega",
                                DBGridEntrega, "DBGridEntrega", menu);
    dsRetirada->setDataSet(&qryRetirada);
    DBGridRetirada->setDataSource(dsRetirada.get());
    dsEntrega->setDataSet(&qryEntrega);
    DBGridEntrega->setDataSource(dsEntrega.get());
    // under each search, the chosen party's data (read only) and its "OK"
    auto dadosParte = [this](const char *prefixo, std::vector<QLineEdit *> &campos) {
        auto *w = new QWidget(PanelLocais->corpo);
        auto *gd = new QGridLayout(w);
        gd->setContentsMargins(0, 0, 0, 0);
        const std::pair<const char *, const char *> rotulos[] = {{"CNPJ", "CNPJ/CPF"},
                                                                 {"END_COMPLETO", "Endereço"},
                                                                 {"END_BAIRRO", "Bairro"},
                                                                 {"END_CEP", "CEP"},
                                                                 {"CIDADE", "Cidade"},
                                                                 {"UF", "UF"},
                                                                 {"FONE_COMER_COMPLETO", "Telefone"},
                                                                 {"INSC_ESTAD", "Inscrição Estadual"}};
        int i = 0;
        for (const auto &[campo, rotulo] : rotulos) {
            auto *e = Edit(w, (QByteArray(prefixo) + campo).constData(), 0, true);
            e->setProperty("campo", QString::fromLatin1(campo));
            gd->addWidget(new QLabel(QString::fromUtf8(rotulo), w), (i / 4) * 2, i % 4);
            gd->addWidget(e, (i / 4) * 2 + 1, i % 4);
            campos.push_back(e);
            ++i;
        }
        return w;
    };
    BitBtnOKRetirada = Botao(PanelLocais->corpo, "BitBtnOKRetirada", QStringLiteral("OK"));
    btnOKEntrega = Botao(PanelLocais->corpo, "btnOKEntrega", QStringLiteral("OK"));
    g->addWidget(new QLabel(QStringLiteral("Local de Retirada"), PanelLocais->corpo), 0, 0);
    g->addWidget(pnlRetirada, 0, 1);
    g->addWidget(dadosParte("edtRetirada_", camposRetirada), 1, 1);
    g->addWidget(BitBtnOKRetirada, 1, 2, Qt::AlignBottom);
    g->addWidget(new QLabel(QStringLiteral("Local de Entrega"), PanelLocais->corpo), 2, 0);
    g->addWidget(pnlEntrega, 2, 1);
    g->addWidget(dadosParte("edtEntrega_", camposEntrega), 3, 1);
    g->addWidget(btnOKEntrega, 3, 2, Qt::AlignBottom);
    for (QPushButton *b : {BitBtnOKRetirada, btnOKEntrega})
        connect(b, &QPushButton::clicked, this, &TFormNFVenda::BitBtnOKRetiradaClick);
    connect(dsRetirada.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryRetirada, camposRetirada); });
    connect(dsEntrega.get(), &platform::dataset::DataSource::dataChanged, this,
            [this] { MostraDadosParte(qryEntrega, camposEntrega); });
    EditRetirada->installEventFilter(this);
    EditEntrega->installEventFilter(this);
    PanelLocais->hide();
    m_corpo->addWidget(PanelLocais);
}

void TFormNFVenda::KvDBEditPlacaExit()
{
    if (!sale_form::PlacaValida(KvDBEditPlaca->text())) {
        shared::ExibeMensagem(QStringLiteral("Placa inválida."), platform::MessageKind::Information);
        KvDBEditPlaca->setFocus();
        return;
    }
    GravaCampo("PLA_VEICULO", KvDBEditPlaca->text().trimmed().toUpper());
}

// --- carrier and parties ------------------------------------------------------------------------------

void TFormNFVenda::dblTransportadoraChange()
{
    const int r = dblTransportadora->currentIndex() - 1;
    if (r < 0 || r >= cdsTransportadora.recordCount()) {
        for (QLineEdit *e : {EditCNPJTransp, EditEndTransp, EditMunicipioTransp, EditUFTransp, EditIETransp})
            e->clear();
        ComboBoxUF_VEICULO->setCurrentIndex(0);
        KvDBEditANTT->clear();
        KvDBEditANTT->setEnabled(false);
        GravaCampo("ID_TRANSPORTA", QVariant());
        return;
    }
    auto valor = [this, r](const char *c) {
        return cdsTransportadora.valueAt(r, cdsTransportadora.fieldByName(QString::fromLatin1(c)).index())
            .toString()
            .trimmed();
    };
    EditCNPJTransp->setText(valor("CNPJ"));
    EditEndTransp->setText(
        (valor("END_TIPO") + u' ' + valor("END_LOGRAD") + u' ' + valor("END_NUMERO")).simplified());
    EditMunicipioTransp->setText(valor("CIDADE"));
    EditUFTransp->setText(valor("UF"));
    EditIETransp->setText(valor("INSC_ESTAD"));
    KvDBEditANTT->setEnabled(true);
    GravaCampo("ID_TRANSPORTA", valor("ID_FORNEC").toInt());
    dados.estado.bTransportadoraExibida = true;
}

void TFormNFVenda::btnVeiculoClick()
{
    const int id = Campo("ID_TRANSPORTA").toInt();
    TFormVeiculos d(m_conexao, id, this);
    if (d.CDSALTERACAO.recordCount() != 1 && !ExecutaDialogo(d))
        return;
    if (d.CDSALTERACAO.isEmpty())
        return;
    GravaCampo("PLA_VEICULO", d.CDSALTERACAO.fieldByName(QStringLiteral("PLA_VEICULO")).asString());
    GravaCampo("ANTT", d.CDSALTERACAO.fieldByName(QStringLiteral("ANTT")).asString());
    const QString uf =
        d.CDSALTERACAO.fieldByName(QStringLiteral("UF_VEICULO")).asString().trimmed().toUpper();
    int indice = 0;
    for (int i = 1; i < ComboBoxUF_VEICULO->count() && !uf.isEmpty(); ++i)
        if (ComboBoxUF_VEICULO->itemText(i).startsWith(uf)) {
            indice = i;
            break;
        }
    ComboBoxUF_VEICULO->setCurrentIndex(indice);
    GravaCampo("UF_VEICULO", ComboBoxUF_VEICULO->currentText());
    MostraCabecalho();
    KvDBEditPlaca->setFocus();
}

void TFormNFVenda::btnLocalRetiradaEntregaClick()
{
    PanelLocais->show();
    PanelLocais->abre(true);
    EditRetirada->setFocus();
}

void TFormNFVenda::MostraDadosParte(ClientDataSet &ds, const std::vector<QLineEdit *> &campos)
{
    const bool temLinha = ds.active() && !ds.isEmpty();
    for (QLineEdit *e : campos) {
        const auto *f = temLinha ? ds.findField(e->property("campo").toString()) : nullptr;
        e->setText(f && !f->isNull() ? f->asString().trimmed() : QString());
    }
}

void TFormNFVenda::BitBtnOKRetiradaClick()
{
    PanelLocais->hide();
    if (KvDBEditDesconto->isEnabled())
        KvDBEditDesconto->setFocus();
}

void TFormNFVenda::EditRetiradaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Retirada, EditRetirada, DBGridRetirada, qryRetirada,
                      "ID_FORNEC_RETIRADA");
}

void TFormNFVenda::EditEntregaKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PesquisaParte(TPainelPesquisa::Entrega, EditEntrega, DBGridEntrega, qryEntrega, "ID_CLIENTE_ENTREGA");
}

} // namespace tavil::backoffice::sale
