// The supplier form's screen: the registration, addresses, vehicles and settings pages with their
// buttons.
#include "backoffice/registrations/suppliers/ui/supplier_form_apoio.h"

#include "platform/ui/combo_search.h"
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <algorithm>
#include <iterator>

namespace tavil::backoffice {

namespace {

// What is typed in a vehicle's plate, state and ANTT turns to upper case.
class MaiusculasValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // A validator may rewrite the text it is given, and QLineEdit then shows the rewritten text:
    // typing "abc1d23" leaves "ABC1D23". The answer is Acceptable whatever is typed, so this
    // changes letters but blocks nothing; the checks on the content happen later, when the cell is
    // confirmed.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The vehicles' cells: upper case in the first three columns; Enter ends the typing and moves on.
class VeiculoDelegate : public QStyledItemDelegate
{
public:
    // aoEnter receives the row and column of the cell in which Enter was pressed. It is called
    // from the event loop and not from inside the key event, so it must cope with a grid that
    // changed in between.
    VeiculoDelegate(QObject *pai, std::function<void(int, int)> aoEnter)
        : QStyledItemDelegate(pai), m_aoEnter(std::move(aoEnter))
    {
    }

    // Opens the standard editor and adds two things to it: the upper-case validator and a note of
    // which cell is being edited, which eventFilter needs later.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // Columns 0 to 2 are the plate, the state and the ANTT; column 3, the identification,
        // keeps its letters as typed. The validator is a child of the editor and is destroyed with
        // it.
        if (auto *linha = qobject_cast<QLineEdit *>(editor); linha && indice.column() <= 2)
            linha->setValidator(new MaiusculasValidator(linha));
        // eventFilter is handed just the editor widget, with no index, so the cell has to be
        // remembered here. The members are mutable because Qt declares createEditor const.
        m_linha = indice.row();
        m_coluna = indice.column();
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // The typing is written after this key (a queued call): the move waits its turn behind it.
                const int linha = m_linha, coluna = m_coluna;
                // The base class gets the key first because it is what queues the writing and
                // closing of the editor. Queued calls to one object run in the order they were
                // posted, so the move below comes after the value has been written. The cell was
                // copied into locals since another editor may have changed m_linha and m_coluna by
                // then.
                QStyledItemDelegate::eventFilter(editor, evento);
                QMetaObject::invokeMethod(
                    this, [this, linha, coluna] { m_aoEnter(linha, coluna); }, Qt::QueuedConnection);
                // Marks the key as handled, so that Enter does not go on to be treated a second
                // time by the editor.
                return true;
            }
        }
        // Other keys, such as Tab and Esc, and other events keep the standard behaviour of a cell
        // editor.
        return QStyledItemDelegate::eventFilter(editor, evento);
    }

private:
    std::function<void(int, int)> m_aoEnter;
    // The cell of the editor opened last, with -1 for both until the first one is opened.
    // avancaVeiculo turns down a negative row.
    mutable int m_linha = -1, m_coluna = -1;
};

} // namespace

// Creates the controls first and then places them in a grid of four columns: caption, field,
// caption, field. The lists for country and line of business are read at the end. The city list
// stays empty here because it depends on the state and is filled by filtraCidades.
void TFormCadFornecedores::montaCadastro()
{
    QWidget *p = TabSheetCadastro;
    auto *g = new QGridLayout(p);
    KvDBEditCodigo = edit(p, "KvDBEditCodigo");
    KvDBEditCodigo->setReadOnly(true);
    // Eighteen characters hold a CNPJ with its punctuation, 14 digits and 4 signs, as in
    // "00.000.000/0000-00". A masked CPF needs 14 and fits too.
    KvDBEditCNPJ = edit(p, "KvDBEditCNPJ", 18);
    // The tool buttons of this page differ just in name, text and hint. The name passed in is also
    // the one other code can find the button by.
    const auto botao = [p](const char *nome, const QString &texto, const QString &dica) {
        auto *b = nomeado(new QToolButton(p), nome);
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    spdbtnCNPJ_CPF = botao("spdbtnCNPJ_CPF", QStringLiteral("R"),
                           QStringLiteral("Copiar dados no site da Receita Federal"));
    SpeedButtonCNPJ = botao(
        "SpeedButtonCNPJ", QStringLiteral("..."),
        QStringLiteral("Procurar CNPJ/CPF no site da receita federal  (utilize ctrl-v para colar no site)"));
    sbSelvon = botao("sbSelvon", QStringLiteral("$"), QString());
    SpeedButtonCEP = botao("SpeedButtonCEP", QStringLiteral("..."),
                           QStringLiteral("Copiar dados através do site dos Correios"));
    SpeedButtonBuscaCEP = botao("SpeedButtonBuscaCEP", QStringLiteral("www"),
                                QStringLiteral("Procurar pelo CEP no site dos correios"));
    SpeedButtonBuscaCEP->setFocusPolicy(Qt::NoFocus); // pressed with the mouse: Tab goes on as before
    SpeedButtonContatos =
        botao("SpeedButtonContatos", QStringLiteral("..."), QStringLiteral("Outros contatos"));
    SpeedButtonEmail = botao("SpeedButtonEmail", QStringLiteral("@"), QStringLiteral("Enviar e-mail"));
    SpeedButtonWhatsApp =
        botao("SpeedButtonWhatsApp", QStringLiteral("W"), QStringLiteral("Enviar WhatsApp"));
    SpeedButtonSite = botao("SpeedButtonSite", QStringLiteral("www"), QStringLiteral("Abrir o site"));
    KvDBEditNome = edit(p, "KvDBEditNome", 60);
    KvDBEditNomeFantasia = edit(p, "KvDBEditNomeFantasia", 60);
    KvDBEditIE = edit(p, "KvDBEditIE", 20);
    KvDBEditInscMunicipal = edit(p, "KvDBEditInscMunicipal", 20);
    KvDBEditContato = edit(p, "KvDBEditContato", 40);
    KvDBEditCEP = edit(p, "KvDBEditCEP", 9);
    // Nine positions: five digits, the hyphen and three digits, with a space shown for each digit
    // not typed. The hyphen remains in text() when nothing is typed, which is why KvDBEditCEPExit
    // counts digits instead of testing for empty text.
    KvDBEditCEP->setInputMask(QStringLiteral("99999-999; "));
    cbTipoEndereco = nomeado(new QComboBox(p), "cbTipoEndereco");
    cbTipoEndereco->addItems(kTiposEndereco);
    KvDBEditLogradouro = edit(p, "KvDBEditLogradouro", 60);
    KvDBEditNumero = edit(p, "KvDBEditNumero", 10);
    KvDBEditComplemento = edit(p, "KvDBEditComplemento", 60);
    KvDBEditBairro = edit(p, "KvDBEditBairro", 40);
    ComboBoxUF = nomeado(new QComboBox(p), "ComboBoxUF");
    ComboBoxUF->addItems(kUFs);
    dblCIDADE_SIS = nomeado(new QComboBox(p), "dblCIDADE_SIS");
    platform::ui::EspacoNaBuscaDoCombo(dblCIDADE_SIS); // "São Paulo" typed whole
    dblPAIS = nomeado(new QComboBox(p), "dblPAIS");
    dblRamo = nomeado(new QComboBox(p), "dblRamo");
    KvDBEditDDDComer = edit(p, "KvDBEditDDDComer", 4);
    KvDBEditFoneComer = edit(p, "KvDBEditFoneComer", 12);
    KvDBEditDDDFax = edit(p, "KvDBEditDDDFax", 4);
    KvDBEditFoneFax = edit(p, "KvDBEditFoneFax", 12);
    KvDBEditDDDCelular = edit(p, "KvDBEditDDDCelular", 4);
    KvDBEditFoneCelular = edit(p, "KvDBEditFoneCelular", 12);
    KvDBEdit0800 = edit(p, "KvDBEdit0800", 12);
    KvDBEditEmail = edit(p, "KvDBEditEmail", 100);
    KvDBEditSite = edit(p, "KvDBEditSite", 100);
    KvDBEditLimite = edit(p, "KvDBEditLimite");
    KvDBEditPrimeiraCompra = edit(p, "KvDBEditPrimeiraCompra");
    // As with the postal code, the two slashes belong to the mask and stay in the text of an empty
    // field, so a blank date is not an empty string.
    KvDBEditPrimeiraCompra->setInputMask(QStringLiteral("99/99/9999; "));
    KvDBEditUltimaCompra = edit(p, "KvDBEditUltimaCompra");
    KvDBEditUltimaCompra->setReadOnly(true);
    KvDBEditIdEstrangeiro = edit(p, "KvDBEditIdEstrangeiro", 20);
    KvDBEditAdicional1 = edit(p, "KvDBEditAdicional1", 100);
    KvDBEditAdicional2 = edit(p, "KvDBEditAdicional2", 100);
    KvDBEditEmpCadastro = edit(p, "KvDBEditEmpCadastro");
    KvDBEditEmpCadastro->setReadOnly(true);
    cbAtivo = nomeado(new QCheckBox(QStringLiteral("Ativo"), p), "cbAtivo");
    MemoObservacao = nomeado(new QPlainTextEdit(p), "MemoObservacao");
    // Without this, Tab would type a tab character into the notes and keyboard users could not
    // leave the field with it.
    MemoObservacao->setTabChangesFocus(true);
    MemoObservacao->setMaximumHeight(70);
    // QPlainTextEdit has no maximum length property as QLineEdit does, so the limit of 1000
    // characters is put on by this helper.
    shared::LimitaTamanhoTexto(MemoObservacao, 1000);
    // Puts several controls side by side in one grid cell. The layout is created without a parent;
    // par hands it to the grid, which then owns it.
    const auto linha = [](std::initializer_list<QWidget *> ws) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        return h;
    };
    // The current grid row. par reads it through its reference capture, so a ++r left out would
    // put the next fields on top of the ones already placed.
    int r = 0;
    // The caption goes in coluna and the field in the column after it: 0 uses columns 0 and 1,
    // while 2 uses columns 2 and 3. The caption is returned so that callers can hide it along with
    // its field.
    const auto par = [&](const char *rotulo, QLayout *campo, int coluna = 0) {
        auto *rot = new QLabel(QString::fromUtf8(rotulo), p);
        g->addWidget(rot, r, coluna);
        g->addLayout(campo, r, coluna + 1);
        return rot;
    };
    par("Código:", linha({KvDBEditCodigo, cbAtivo}));
    par("CNPJ/CPF:", linha({KvDBEditCNPJ, spdbtnCNPJ_CPF, SpeedButtonCNPJ, sbSelvon}), 2);
    ++r;
    par("Razão Social:", linha({KvDBEditNome}));
    par("Nome Fantasia:", linha({KvDBEditNomeFantasia}), 2);
    ++r;
    par("IE:", linha({KvDBEditIE}));
    par("Insc. Municipal:", linha({KvDBEditInscMunicipal}), 2);
    ++r;
    par("CEP:", linha({KvDBEditCEP, SpeedButtonCEP, SpeedButtonBuscaCEP}));
    par("Tipo:", linha({cbTipoEndereco}), 2);
    ++r;
    par("Logradouro:", linha({KvDBEditLogradouro}));
    par("Número:", linha({KvDBEditNumero}), 2);
    ++r;
    par("Complemento:", linha({KvDBEditComplemento}));
    par("Bairro:", linha({KvDBEditBairro}), 2);
    ++r;
    par("UF:", linha({ComboBoxUF}));
    par("Município:", linha({dblCIDADE_SIS}), 2);
    ++r;
    par("País:", linha({dblPAIS}));
    par("Ramo Atividade:", linha({dblRamo}), 2);
    ++r;
    par("Fone Comercial:", linha({KvDBEditDDDComer, KvDBEditFoneComer}));
    par("Fax:", linha({KvDBEditDDDFax, KvDBEditFoneFax}), 2);
    ++r;
    par("Celular:", linha({KvDBEditDDDCelular, KvDBEditFoneCelular, SpeedButtonWhatsApp}));
    par("0800:", linha({KvDBEdit0800}), 2);
    ++r;
    par("Contato:", linha({KvDBEditContato, SpeedButtonContatos}));
    par("E-mail:", linha({KvDBEditEmail, SpeedButtonEmail}), 2);
    ++r;
    par("Site:", linha({KvDBEditSite, SpeedButtonSite}));
    par("Limite de Crédito:", linha({KvDBEditLimite}), 2);
    ++r;
    par("Primeira Compra:", linha({KvDBEditPrimeiraCompra}));
    par("Última Compra:", linha({KvDBEditUltimaCompra}), 2);
    ++r;
    par("ID Estrangeiro:", linha({KvDBEditIdEstrangeiro}));
    QLabel *lblEmpCadastro = par("Empresa Cadastro:", linha({KvDBEditEmpCadastro}), 2);
    ++r;
    QLabel *lblAdicional1 = par("Adicional 1:", linha({KvDBEditAdicional1}));
    QLabel *lblAdicional2 = par("Adicional 2:", linha({KvDBEditAdicional2}), 2);
    // The registering company shows only when the group shares its registrations; the free fields take
    // their captions from AD_FORNECEDOR1/2 and hide without one.
    bool multi = false;
    // A failed query leaves multi false, so the company field is hidden and the form still opens.
    try {
        multi = shared::UtilizaMultiEmpresa(m_conexao);
    } catch (const std::exception &) {
    }
    lblEmpCadastro->setVisible(multi);
    KvDBEditEmpCadastro->setVisible(multi);
    // The caption and the edit are passed together because both must be hidden or shown as one.
    shared::MostraCampoAdicional(lblAdicional1, KvDBEditAdicional1,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_FORNECEDOR1")));
    shared::MostraCampoAdicional(lblAdicional2, KvDBEditAdicional2,
                                 shared::LeParametro(m_conexao, QStringLiteral("AD_FORNECEDOR2")));
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Obs:"), p), r, 0);
    // Spans the three columns to the right of its caption, so the notes are as wide as the two
    // field pairs above.
    g->addWidget(MemoObservacao, r, 1, 1, 3);
    // The lambdas below hold this local by reference. That works because preenche calls them
    // before it returns; keeping one for later would leave it pointing at a destroyed object.
    const TListasFornecedor listas(m_conexao);
    preenche(dblPAIS, [&listas] { return listas.Paises(); });
    preenche(dblRamo, [&listas] { return listas.Ramos(); });
}

// The billing address is edited directly in the fields at the top, while the delivery addresses
// are listed in a grid and edited in a dialog. The grid shows just the entries of enderecos whose
// idTipoEnd is 2, so a grid row is not an index into that list, and the handlers have to translate
// it. The additions, changes and removals of delivery addresses here alter the record in memory.
void TFormCadFornecedores::montaEnderecos()
{
    QWidget *p = TabSheetEnderecos;
    auto *v = new QVBoxLayout(p);
    auto *cobranca = new QGridLayout;
    KvDBEditCEPCobr = edit(p, "KvDBEditCEPCobr", 9);
    KvDBEditCEPCobr->setInputMask(QStringLiteral("99999-999; "));
    cbTipoEnderecoCobr = nomeado(new QComboBox(p), "cbTipoEnderecoCobr");
    cbTipoEnderecoCobr->addItems(kTiposEndereco);
    KvDBEditLogradCobr = edit(p, "KvDBEditLogradCobr", 60);
    KvDBEditNumeroCobr = edit(p, "KvDBEditNumeroCobr", 10);
    KvDBEditComplCobr = edit(p, "KvDBEditComplCobr", 60);
    KvDBEditBairroCobr = edit(p, "KvDBEditBairroCobr", 40);
    ComboBoxUFCobr = nomeado(new QComboBox(p), "ComboBoxUFCobr");
    ComboBoxUFCobr->addItems(kUFs);
    dblCIDADE_SIS_COBR = nomeado(new QComboBox(p), "dblCIDADE_SIS_COBR");
    SpeedButtonBuscaCEPCobr = nomeado(new QToolButton(p), "SpeedButtonBuscaCEPCobr");
    SpeedButtonBuscaCEPCobr->setText(QStringLiteral("www"));
    SpeedButtonBuscaCEPCobr->setToolTip(QStringLiteral("Procurar pelo CEP no site dos correios"));
    SpeedButtonBuscaCEPCobr->setFocusPolicy(Qt::NoFocus);
    // The table below takes one widget for each caption, so the postal code and its button are
    // wrapped in a container. Its margins are zero to keep the edit in line with the other fields.
    auto *cepCobr = new QWidget(p);
    auto *linhaCepCobr = new QHBoxLayout(cepCobr);
    linhaCepCobr->setContentsMargins(0, 0, 0, 0);
    linhaCepCobr->addWidget(KvDBEditCEPCobr, 1);
    linhaCepCobr->addWidget(SpeedButtonBuscaCEPCobr);
    const std::pair<const char *, QWidget *> campos[] = {{"CEP:", cepCobr},
                                                         {"Tipo:", cbTipoEnderecoCobr},
                                                         {"Logradouro:", KvDBEditLogradCobr},
                                                         {"Número:", KvDBEditNumeroCobr},
                                                         {"Complemento:", KvDBEditComplCobr},
                                                         {"Bairro:", KvDBEditBairroCobr},
                                                         {"UF:", ComboBoxUFCobr},
                                                         {"Município:", dblCIDADE_SIS_COBR}};
    int i = 0;
    // Two captioned fields go on each grid row. For i = 5, "Bairro:", the row is 5 / 2 = 2, the
    // caption is in column (5 % 2) * 2 = 2 and the field in column 3.
    for (const auto &c : campos) {
        cobranca->addWidget(new QLabel(QString::fromUtf8(c.first), p), i / 2, (i % 2) * 2);
        cobranca->addWidget(c.second, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    BitBtnEnderecoCobr_Excluir =
        nomeado(new QPushButton(QStringLiteral("Excluir"), p), "BitBtnEnderecoCobr_Excluir");
    // The first row below the fields, rounded up: with eight fields i ends at 8 and (8 + 1) / 2
    // gives row 4. A ninth field would raise it to 5, so the button would still have a row to
    // itself.
    cobranca->addWidget(BitBtnEnderecoCobr_Excluir, (i + 1) / 2, 3, Qt::AlignRight);
    v->addWidget(new QLabel(QStringLiteral("Endereço de Cobrança"), p));
    v->addLayout(cobranca);
    v->addWidget(new QLabel(QStringLiteral("Endereço de Entrega"), p));
    dbgEndAdicionais = grade(p, "dbgEndAdicionais",
                             {QStringLiteral("CEP"), QStringLiteral("Número"), QStringLiteral("Logradouro"),
                              QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                              QStringLiteral("Complemento")});
    // The cells are copies of the record's values, and typing in them would not reach it. Changes
    // go through the dialog instead.
    dbgEndAdicionais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(dbgEndAdicionais);
    btnIncluirEndereco = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirEndereco");
    btnAlterarEndereco = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarEndereco");
    btnExcluirEndereco = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirEndereco");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirEndereco);
    h->addWidget(btnAlterarEndereco);
    h->addWidget(btnExcluirEndereco);
    h->addStretch();
    v->addLayout(h);
    // activated is sent for a choice made by the user and not for setCurrentIndex. This matters
    // when KvDBEditCEPCobrExit sets the state in code: the city is then not reset by this handler.
    // A new choice by hand drops the old city, hence the 0.
    connect(ComboBoxUFCobr, &QComboBox::activated, this, [this] {
        filtraCidades(dblCIDADE_SIS_COBR, ComboBoxUFCobr->currentText(), 0);
        ComboBoxUFCobrExit();
    });
    // Cancelling the dialog adds nothing. After OK the address joins the record and the grid is
    // redrawn with the last delivery row current: with three deliveries that is row 2.
    connect(btnIncluirEndereco, &QPushButton::clicked, this, [this] {
        TfrmCadEndCompl d(m_conexao, this);
        if (executa(d) != QDialog::Accepted)
            return;
        CDSFORNECEDOR.enderecos.push_back(d.Endereco());
        mostraEnderecos(int(CDSFORNECEDOR.entregas().size()) - 1);
    });
    connect(btnAlterarEndereco, &QPushButton::clicked, this, &TFormCadFornecedores::btnAlterarEnderecoClick);
    connect(dbgEndAdicionais, &QTableWidget::cellDoubleClicked, this,
            &TFormCadFornecedores::btnAlterarEnderecoClick);
    connect(BitBtnEnderecoCobr_Excluir, &QPushButton::clicked, this,
            &TFormCadFornecedores::BitBtnEnderecoCobr_ExcluirClick);
    // Removes one delivery address from the record after a question. With no current row
    // currentRow() is -1, and the user is told so instead of being asked.
    connect(btnExcluirEndereco, &QPushButton::clicked, this, [this] {
        const int linha = dbgEndAdicionais->currentRow();
        if (linha < 0) {
            shared::CaixaMensagem(QStringLiteral("Nenhum endereço selecionado"), QStringLiteral("Atenção"),
                                  platform::MbOk | platform::MbIconInformation);
            return;
        }
        if (!interacao->pergunta(QStringLiteral("Deseja realmente excluir o endereço complementar?"),
                                 QStringLiteral("Atenção"), false))
            return;
        // Counts the delivery entries until the selected row is reached. With the kinds 2, 1, 2
        // and row 1 selected, entry 0 makes visto 0, entry 1 is skipped and entry 2 makes it 1, so
        // entry 2 is erased. The kind must be tested before ++visto, as && then keeps other kinds
        // out of the count.
        int visto = -1;
        for (size_t i = 0; i < CDSFORNECEDOR.enderecos.size(); ++i)
            if (CDSFORNECEDOR.enderecos[i].idTipoEnd == 2 && ++visto == linha) {
                CDSFORNECEDOR.enderecos.erase(CDSFORNECEDOR.enderecos.begin() + std::ptrdiff_t(i));
                // One row means one entry. Erasing moves the later entries down by one, so the
                // loop must not go on with the old index.
                break;
            }
        mostraEnderecos();
    });
}

// The vehicles are edited in the grid itself. A changed cell is tried on a copy of the vehicle,
// stored in the record if accepted, and the grid is then redrawn from the record. Rows are
// translated through VeiculosVisiveis, because the record's list and the rows shown need not
// match: if it gives {0, 2}, row 1 is vehicle 2.
void TFormCadFornecedores::montaVeiculos()
{
    QWidget *p = TabSheetVeiculos;
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("Veículos da Transportadora"), p));
    DBGridVeiculos = grade(p, "DBGridVeiculos",
                           {QStringLiteral("Placa"), QStringLiteral("UF"), QStringLiteral("ANTT"),
                            QStringLiteral("Identificação")});
    // A view does not take ownership of its delegate, so the grid is given as parent to have it
    // destroyed with the grid. The lambda passes the cell on to avancaVeiculo.
    DBGridVeiculos->setItemDelegate(
        new VeiculoDelegate(DBGridVeiculos, [this](int linha, int coluna) { avancaVeiculo(linha, coluna); }));
    // Lets the form's own eventFilter see the grid's events before the grid does. The delegate's
    // filter is a separate one and handles the open cell editor.
    DBGridVeiculos->installEventFilter(this);
    v->addWidget(DBGridVeiculos);
    btnIncluirVeiculo = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirVeiculo");
    btnAlterarVeiculo = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarVeiculo");
    btnExcluirVeiculo = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirVeiculo");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirVeiculo);
    h->addWidget(btnAlterarVeiculo);
    h->addWidget(btnExcluirVeiculo);
    h->addStretch();
    v->addLayout(h);
    connect(btnIncluirVeiculo, &QPushButton::clicked, this, [this] {
        // A new row still without plate is reused rather than joined by another empty one.
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        const int linha = DBGridVeiculos->currentRow();
        if (linha >= 0 && linha < int(visiveis.size())) {
            const TVeiculoFornecedor &atual = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
            if (atual.estado == EstadoLinhaFornecedor::Inserida && atual.placa.isEmpty()) {
                DBGridVeiculos->setCurrentCell(linha, 0);
                DBGridVeiculos->setFocus();
                return;
            }
        }
        // The new vehicle is appended to the record first and the grid redrawn from it. Its row is
        // then looked for at the end, so the order in which the vehicles are shown must keep the
        // newest one last.
        CDSFORNECEDOR.veiculos.push_back({});
        mostraVeiculos();
        DBGridVeiculos->setCurrentCell(DBGridVeiculos->rowCount() - 1, 0);
        DBGridVeiculos->setFocus();
    });
    connect(btnAlterarVeiculo, &QPushButton::clicked, this, [this] {
        const int linha = DBGridVeiculos->currentRow();
        if (linha < 0 || linha >= DBGridVeiculos->rowCount())
            return;
        // The plate of a stored row stays as it is: the edit starts on the first column that can change.
        const int coluna = DBGridVeiculos->item(linha, 0)->flags().testFlag(Qt::ItemIsEditable) ? 0 : 1;
        DBGridVeiculos->setCurrentCell(linha, coluna);
        DBGridVeiculos->setFocus();
        // Making the cell current does not by itself open its editor, so the edit is started
        // explicitly.
        DBGridVeiculos->editItem(DBGridVeiculos->item(linha, coluna));
    });
    connect(btnExcluirVeiculo, &QPushButton::clicked, this, [this] {
        // The list is worked out again at each click, since earlier additions and removals change
        // which vehicle a row stands for.
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        const int linha = DBGridVeiculos->currentRow();
        if (linha < 0 || linha >= int(visiveis.size()))
            return;
        const auto &veiculo = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
        // A row without a plate holds nothing worth asking about and goes at once. With a plate
        // the user has to confirm, and the default answer is no.
        if (!veiculo.placa.isEmpty() &&
            !interacao->pergunta(QStringLiteral("Confirma a exclusão ?"),
                                 QStringLiteral("Remoção do veículo selecionado"), false))
            return;
        // Passes the index in the record's list and not the grid row, which may be smaller when
        // some vehicles are not shown.
        ExcluiVeiculo(CDSFORNECEDOR, visiveis[size_t(linha)]);
        mostraVeiculos();
    });
    // cellChanged is sent for values written by code as well as for those typed, which matters to
    // whatever fills this grid. The handler reads one cell, so a vehicle is checked after each
    // single change and not once per row.
    connect(DBGridVeiculos, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        const auto visiveis = VeiculosVisiveis(CDSFORNECEDOR);
        if (linha >= int(visiveis.size()))
            return;
        TVeiculoFornecedor &v = CDSFORNECEDOR.veiculos[visiveis[size_t(linha)]];
        // The new value is tried on a copy, so a refused one does not reach the record. The redraw
        // on failure then puts the old text back in the cell.
        TVeiculoFornecedor novo = v;
        // The column decides which member of the copy takes the text: 0 the plate, 1 the state, 2
        // the ANTT and the remaining one the identification. A column added to the grid would need
        // its own case here.
        const QString texto = DBGridVeiculos->item(linha, coluna)->text();
        (coluna == 0   ? novo.placa
         : coluna == 1 ? novo.uf
         : coluna == 2 ? novo.antt
                       : novo.identificacao) = texto;
        QString mensagem;
        // The check also gets the state of the row, since what may be changed can depend on
        // whether the vehicle is already stored.
        if (!ConfirmaVeiculo(novo, v.estado, &mensagem)) {
            shared::MostraMensagem(mensagem, MessageKind::Information);
            mostraVeiculos();
            return;
        }
        // Must come before the redraw, which takes its values from the record.
        v = novo;
        mostraVeiculos();
    });
}

// Called through the event loop after Enter, when the redraw that follows a changed cell may
// already have rebuilt the rows. The row is therefore checked against the grid as it is now.
void TFormCadFornecedores::avancaVeiculo(int linha, int coluna)
{
    if (linha < 0 || linha >= DBGridVeiculos->rowCount())
        return;
    // With four columns, Enter in column 2 moves to column 3. From column 3 the test 3 + 1 < 4
    // fails and the focus leaves the grid.
    if (coluna + 1 < DBGridVeiculos->columnCount()) {
        DBGridVeiculos->setCurrentCell(linha, coluna + 1);
        DBGridVeiculos->setFocus();
        return;
    }
    // focusNextChild starts from the widget that has the focus. The cell editor has just closed,
    // so the grid takes the focus first to make the control after it the next one.
    DBGridVeiculos->setFocus();
    focusNextChild();
}

// Grid row n stands for CDSFORNECEDOR.codigos[n], and the handlers of this page rely on that
// without translating. Sorting therefore reorders the list itself, and whatever replaces the list
// is followed by mostraCodigos. Below the grid, the mass change takes a field and one of three
// value inputs, of which ConfiguraCampoNovoValor shows the fitting one.
void TFormCadFornecedores::montaParametrizacao()
{
    QWidget *p = TabSheetParametrizacao;
    auto *v = new QVBoxLayout(p);
    DBGridParametrizacao = grade(p, "DBGridParametrizacao",
                                 {QStringLiteral("Identificador"), QStringLiteral("Produto/Serviço"),
                                  QStringLiteral("Cód. Fornec."), QStringLiteral("Und"),
                                  QStringLiteral("CST"), QStringLiteral("CSOSN"), QStringLiteral("COFINS"),
                                  QStringLiteral("CST COFINS"), QStringLiteral("PIS"),
                                  QStringLiteral("CST PIS"), QStringLiteral("ICMS"), QStringLiteral("MVA"),
                                  QStringLiteral("CFOP"), QStringLiteral("IPI"), QStringLiteral("CST IPI")});
    // Several rows can be marked with Ctrl or Shift, which serves the mass change; the buttons for
    // a single row use the current row instead.
    DBGridParametrizacao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridParametrizacao->installEventFilter(this);
    // Qt's built-in sorting is not switched on, because it would move the rows in the grid alone
    // and row n would no longer be codigos[n]. ordenaCodigos sorts the list and redraws.
    connect(DBGridParametrizacao->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormCadFornecedores::ordenaCodigos);
    // Marks are the grid's selection; the pop-up marks or unmarks every row.
    DBGridParametrizacao->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *marcar = new QAction(QStringLiteral("Marcar todos"), DBGridParametrizacao);
    auto *desmarcar = new QAction(QStringLiteral("Desmarcar todos"), DBGridParametrizacao);
    DBGridParametrizacao->addAction(marcar);
    DBGridParametrizacao->addAction(desmarcar);
    connect(marcar, &QAction::triggered, DBGridParametrizacao, &QTableWidget::selectAll);
    connect(desmarcar, &QAction::triggered, DBGridParametrizacao, &QTableWidget::clearSelection);
    auto *busca = new QHBoxLayout;
    edtPesquisar = edit(p, "edtPesquisar", 45);
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), p), "btnPesquisar");
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar:"), p));
    busca->addWidget(edtPesquisar);
    busca->addWidget(btnPesquisar);
    v->addLayout(busca);
    v->addWidget(DBGridParametrizacao);
    auto *massa = new QHBoxLayout;
    // The object name is "cbCampo" and differs from the member's name, so a search by name has to
    // use the shorter one.
    cbCampoMassa = nomeado(new QComboBox(p), "cbCampo");
    // The blank entry stands for no field chosen. campoMassa is expected to find nothing for it,
    // and the three value inputs then stay hidden.
    cbCampoMassa->addItem(QString());
    // The caption is also the key: campoMassa looks the field up again by this text and returns
    // the first match, so two fields must not share a caption.
    for (const auto &c : CamposAlteracaoMassa())
        cbCampoMassa->addItem(c.rotulo);
    dblNovoValor = nomeado(new QComboBox(p), "dblNovoValor");
    cbNovoValor = nomeado(new QComboBox(p), "cbNovoValor");
    cbNovoValor->addItems(CstsPisCofinsFornecedor());
    edtNovoValor = edit(p, "edtNovoValor");
    // A rate: digits and the decimal comma only.
    edtNovoValor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edtNovoValor));
    btnGravarMassa = nomeado(new QPushButton(QStringLiteral("Gravar"), p), "btnGravarMassa");
    btnGravarMassa->setToolTip(QStringLiteral("Salvar os dados"));
    massa->addWidget(new QLabel(QStringLiteral("Campo a ser alterado:"), p));
    massa->addWidget(cbCampoMassa);
    massa->addWidget(dblNovoValor);
    massa->addWidget(cbNovoValor);
    massa->addWidget(edtNovoValor);
    massa->addWidget(btnGravarMassa);
    v->addWidget(new QLabel(QStringLiteral("Alteração em massa"), p));
    v->addLayout(massa);
    btnExcluirParam = nomeado(new QPushButton(QStringLiteral("Excluir"), p), "btnExcluirParam");
    btnIncluirParam = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluirParam");
    btnAlterarParam = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterarParam");
    auto *h = new QHBoxLayout;
    h->addWidget(btnIncluirParam);
    h->addWidget(btnAlterarParam);
    h->addWidget(btnExcluirParam);
    h->addStretch();
    v->addLayout(h);
    // Connected after the combo is filled and the three inputs exist. Adding the first entry
    // already changes the current index, and the slot would then use pointers that are not yet
    // set.
    connect(cbCampoMassa, &QComboBox::currentIndexChanged, this,
            &TFormCadFornecedores::ConfiguraCampoNovoValor);
    // Puts the page in its starting state by hand, since the change of index during filling came
    // before the connection.
    ConfiguraCampoNovoValor();
    connect(btnGravarMassa, &QPushButton::clicked, this, &TFormCadFornecedores::btnGravarMassaClick);
    // Column 2, the supplier's product code, is the one column written back from the grid. The
    // code goes to codigo while codigoCarregado keeps the value that was read, so
    // btnAlterarParamClick can still name the stored row.
    connect(DBGridParametrizacao, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 2 && linha < int(CDSFORNECEDOR.codigos.size()))
            CDSFORNECEDOR.codigos[size_t(linha)].codigo = DBGridParametrizacao->item(linha, coluna)->text();
    });
    connect(btnIncluirParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnIncluirParamClick);
    connect(btnAlterarParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnAlterarParamClick);
    connect(btnExcluirParam, &QPushButton::clicked, this, &TFormCadFornecedores::btnExcluirParamClick);
    connect(DBGridParametrizacao, &QTableWidget::cellDoubleClicked, this,
            &TFormCadFornecedores::btnAlterarParamClick);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFormCadFornecedores::btnPesquisarClick);
    // Enter in the search field does the same as the button, so pressing it again repeats the
    // search with the same text.
    connect(edtPesquisar, &QLineEdit::returnPressed, this, &TFormCadFornecedores::btnPesquisarClick);
}

namespace {

// The result points into the list that CamposAlteracaoMassa hands out and is good just as long as
// that list lives; it must not be deleted. An unknown or blank caption gives nullptr, which
// callers have to test.
const TCampoAlteracaoMassa *campoMassa(const QString &rotulo)
{
    for (const auto &c : CamposAlteracaoMassa())
        if (c.rotulo == rotulo)
            return &c;
    return nullptr;
}

} // namespace

// Hides and empties the three inputs first and then shows the one that suits the field. A value
// meant for the former field thus cannot be carried over to the new one, and with no field chosen
// none is left on screen.
void TFormCadFornecedores::ConfiguraCampoNovoValor()
{
    dblNovoValor->hide();
    cbNovoValor->hide();
    edtNovoValor->hide();
    // The entries belong to the former field, so they are removed and not just deselected.
    dblNovoValor->clear();
    cbNovoValor->setCurrentIndex(0); // "50"
    edtNovoValor->clear();
    const TCampoAlteracaoMassa *campo = campoMassa(cbCampoMassa->currentText());
    if (!campo)
        return;
    if (campo->tipo == TCampoAlteracaoMassa::Percentual) {
        edtNovoValor->show();
        return;
    }
    if (campo->tipo == TCampoAlteracaoMassa::ListaCST) {
        cbNovoValor->show();
        return;
    }
    // Reached just for fields whose values come from a database list; rates and the PIS/COFINS
    // situations have returned by now without a query.
    const TListasFornecedor listas(m_conexao);
    const QString &coluna = campo->coluna;
    PreencheCodigosFornecedor(dblNovoValor, [&]() -> QList<TCodigoDescricao> {
        if (coluna == QLatin1String("UNI_MEDIDA"))
            return listas.Unidades(QString());
        if (coluna == QLatin1String("CST"))
            return listas.CST();
        if (coluna == QLatin1String("CSOSN"))
            return listas.CSOSN();
        if (coluna == QLatin1String("CFOP"))
            return listas.CFOPsEntrada();
        // What is left falls to the IPI situations. A new lookup field needs its own test above,
        // or it would be offered this list.
        return listas.CstIpi();
    });
    dblNovoValor->show();
}

void TFormCadFornecedores::btnIncluirParamClick()
{
    // The dialog works with the supplier's key, which a new supplier does not have until it is
    // saved. The button then does nothing.
    if (CDSFORNECEDOR.novo())
        return;
    TFormCadFornecedores_Estoque d(m_conexao, this);
    d.iid_fornec = CDSFORNECEDOR.id;
    d.modoPesquisa = modoPesquisaProduto();
    if (executa(d) != QDialog::Accepted)
        return;
    // The dialog hands no row back, so the whole list is read again from the database and the grid
    // rebuilt from it. Rows may come back in another order than the one last sorted.
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnAlterarParamClick()
{
    const int linha = DBGridParametrizacao->currentRow();
    if (linha < 0 || linha >= int(CDSFORNECEDOR.codigos.size()))
        return;
    // A reference into the list, good until the list is replaced after the dialog. It is not used
    // beyond that point.
    const TCodigoFornecedor &c = CDSFORNECEDOR.codigos[size_t(linha)];
    TFormCadFornecedores_Estoque d(m_conexao, this);
    d.iid_fornec = CDSFORNECEDOR.id;
    d.iid_identificador = c.idIdentificador;
    // The code as it was read, because codigo may already hold a new text typed in the grid. The
    // dialog gets this value together with the supplier and the identifier to tell which row is
    // meant.
    d.scod_no_fornecedor = c.codigoCarregado;
    d.modoPesquisa = modoPesquisaProduto();
    if (executa(d) != QDialog::Accepted)
        return;
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnExcluirParamClick()
{
    const int linha = DBGridParametrizacao->currentRow();
    if (linha < 0 || linha >= int(CDSFORNECEDOR.codigos.size()))
        return;
    if (!interacao->pergunta(QStringLiteral("Confirma a exclusão ?"), QStringLiteral("Exclusão"), false))
        return;
    const bool compartilhado = TListasFornecedor(m_conexao).CodigosCompartilhados();
    // The row is named by its own key, idEstFornec, so a code typed over in the grid does not
    // affect which one is deleted.
    const auto r =
        ExcluiCodigoFornecedor(m_conexao, CDSFORNECEDOR.codigos[size_t(linha)].idEstFornec, compartilhado);
    if (!r.ok)
        shared::MostraMensagem(r.mensagem, r.tipo);
    // Runs after a failure too, so the grid shows what the database holds whether or not the row
    // was deleted.
    CDSFORNECEDOR.codigos = CarregaCodigosFornecedor(m_conexao, CDSFORNECEDOR.id);
    mostraCodigos();
}

void TFormCadFornecedores::btnPesquisarClick()
{
    const QString texto = edtPesquisar->text().trimmed();
    // With nothing to look for, the focus just goes to the grid, and the last hit is kept.
    if (texto.isEmpty()) {
        DBGridParametrizacao->setFocus();
        return;
    }
    const int atual = DBGridParametrizacao->currentRow();
    // Both the current row and the last hit are passed, so the search can take into account where
    // an earlier one stopped. No current row is given as nullopt, since -1 cast to size_t would be
    // a huge index.
    const auto achado =
        ProcuraCodigo(CDSFORNECEDOR.codigos, texto,
                      atual < 0 ? std::nullopt : std::optional<size_t>(size_t(atual)), m_ultimoAchado);
    if (!achado) {
        // Forgets the hit so that the next search is not tied to a row found for an earlier text.
        m_ultimoAchado.reset();
        shared::MostraMensagem(QStringLiteral("Nenhum registro encontrado!"), MessageKind::Information);
        return;
    }
    m_ultimoAchado = achado;
    // Selects the whole row found and clears the rest. As the selection also serves as the marks
    // for the mass change, a search that finds something drops the marks set before.
    DBGridParametrizacao->setCurrentCell(int(*achado), 1,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The flags are tested in order, so the whole field wins over "containing" when both are set.
// "Starting with" is what remains, which is why its own flag is not read here.
TModoPesquisa TFormCadFornecedores::modoPesquisaProduto() const
{
    if (PesquisarCampoInteiroProduto)
        return TModoPesquisa::CampoInteiro;
    if (PesquisarContendoProduto)
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

void TFormCadFornecedores::btnAlterarEnderecoClick()
{
    const int linha = dbgEndAdicionais->currentRow();
    // Translates grid rows into positions in enderecos: the kinds 2, 1, 2 give {0, 2}, so row 1
    // edits entry 2.
    std::vector<size_t> entregas;
    for (size_t i = 0; i < CDSFORNECEDOR.enderecos.size(); ++i)
        if (CDSFORNECEDOR.enderecos[i].idTipoEnd == 2)
            entregas.push_back(i);
    if (linha < 0 || linha >= int(entregas.size())) {
        shared::CaixaMensagem(QStringLiteral("Nenhum endereço selecionado"), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        return;
    }
    // A reference into the vector, used again after the dialog closes. Nothing may add or remove
    // addresses while the dialog is open, as that could leave it dangling.
    TEnderecoFornecedor &e = CDSFORNECEDOR.enderecos[entregas[size_t(linha)]];
    TfrmCadEndCompl d(m_conexao, this);
    d.MostraEndereco(e);
    if (executa(d) != QDialog::Accepted)
        return;
    // The entry's idEndCmpl is passed in, so the edited address keeps its key and still stands for
    // the same stored one.
    e = d.Endereco(e.idEndCmpl);
    mostraEnderecos();
    // The redraw rebuilds the rows, so the edited one is made current again for a further change.
    dbgEndAdicionais->setCurrentCell(linha, 0);
}

void TFormCadFornecedores::BitBtnEnderecoCobr_ExcluirClick()
{
    // Setting the index in code does not send activated, so neither the city filter nor the
    // warning about the state runs here.
    ComboBoxUFCobr->setCurrentIndex(0);
    cbTipoEnderecoCobr->setCurrentIndex(0);
    for (QLineEdit *e :
         {KvDBEditCEPCobr, KvDBEditLogradCobr, KvDBEditNumeroCobr, KvDBEditComplCobr, KvDBEditBairroCobr})
        e->clear();
    // Removes the cities themselves and not just the choice; they return when a state is chosen
    // again.
    dblCIDADE_SIS_COBR->clear();
    CDSFORNECEDOR.cobranca = TEnderecoFornecedor{0, 1};
    // The billing address has kind 1 and may also sit in the general list, so both places in the
    // record are emptied.
    std::erase_if(CDSFORNECEDOR.enderecos, [](const TEnderecoFornecedor &e) { return e.idTipoEnd == 1; });
    // Deleted at once, outside the save: a later "Cancelar" does not bring it back.
    if (!CDSFORNECEDOR.novo()) {
        try {
            // A new supplier has no stored address and skips this. If the deletion fails, the
            // error is shown and the fields stay empty.
            shared::ExcluiEnderecoCobranca(m_conexao, shared::DonoEndereco::Fornecedor, CDSFORNECEDOR.id);
        } catch (const std::exception &erro) {
            shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
        }
    }
    BitBtnEnderecoCobr_Excluir->setEnabled(false);
}

// Sorts the record's list and redraws the grid from it, so row n goes on meaning codigos[n]. The
// titles are marked last.
void TFormCadFornecedores::ordenaCodigos(int coluna)
{
    // The grid's columns by the row's values: the identifier and the rates as numbers, the rest as text.
    static const char *const kColunas[] = {nullptr,     nullptr,  nullptr,      "UNI_MEDIDA", "CST",
                                           "CSOSN",     "COFINS", "CST_COFINS", "PIS",        "CST_PIS",
                                           "ALIQ_ICMS", "MVA",    "CFOP",       "IPI",        "CST_IPI"};
    // Ignores columns the table has no entry for. The table must keep the order of the grid's
    // titles; its first three entries are null because chave reads those columns from members.
    if (coluna < 0 || coluna >= int(std::size(kColunas)))
        return;
    // Worked out once, before sorting: 0 is the identifier, 6 COFINS, 8 PIS, 10 ICMS, 11 MVA and
    // 13 IPI. The situation codes and the CFOP are not in it and sort as text.
    const auto numerica = [coluna] {
        return coluna == 0 || coluna == 6 || coluna == 8 || coluna == 10 || coluna == 11 || coluna == 13;
    }();
    const auto chave = [coluna](const TCodigoFornecedor &c) -> QVariant {
        switch (coluna) {
        case 0:
            return c.idIdentificador;
        case 1:
            return c.descricao;
        case 2:
            return c.codigo;
        default:
            // A tax value the row does not have comes back as an invalid QVariant, which counts as
            // 0 or as empty text in the comparison.
            return c.tributos.value(QLatin1String(kColunas[coluna]));
        }
    };
    auto &codigos = CDSFORNECEDOR.codigos;
    // A stable sort keeps equal rows in their former order. Clicking the product title and then
    // the CST title thus lists each CST's products by name.
    std::stable_sort(codigos.begin(), codigos.end(),
                     [&](const TCodigoFornecedor &a, const TCodigoFornecedor &b) {
                         const QVariant x = chave(a), y = chave(b);
                         // As text "10" would come before "9"; as numbers 9 comes first.
                         if (numerica)
                             return x.toDouble() < y.toDouble();
                         return QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) < 0;
                     });
    mostraCodigos();
    // Visits all titles because the old mark may be on another column. The mark's two characters
    // are taken off before one is added, so a second click on "» CST" gives "» CST" again and not
    // a double mark.
    for (int i = 0; i < DBGridParametrizacao->columnCount(); ++i) {
        QTableWidgetItem *titulo = DBGridParametrizacao->horizontalHeaderItem(i);
        if (!titulo)
            continue;
        QString texto = titulo->text();
        if (texto.startsWith(QStringLiteral("» ")))
            texto.remove(0, 2);
        titulo->setText(i == coluna ? QStringLiteral("» ") + texto : texto);
    }
}

} // namespace tavil::backoffice
