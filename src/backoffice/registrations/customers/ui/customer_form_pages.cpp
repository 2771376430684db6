// The customer form's pages and controls.
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "platform/ui/combo_search.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/input_controls.h"
#include "shared/routines/ui/photo_frame.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/listas_cliente.h"
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"

namespace tavil::backoffice {

using namespace formulario_clientes;

namespace {

// The button belongs to pai, which deletes it, so callers keep plain pointers. The name goes
// through QLatin1String and must stay plain ASCII, while texto and dica are QStrings and may carry
// accents.
QToolButton *botaoLateral(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = nomeado(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    // A side button is pressed with the mouse: Tab passes it by, so a space typed in the next field never
    // starts an online query.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The layout is returned without a parent: the caller's addLayout takes it over. It does not own
// the widgets, so each must already have been created with the page or group box that the row ends
// up in. A widget appears in the order given, left to right.
QHBoxLayout *emLinha(std::initializer_list<QWidget *> widgets)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : widgets)
        h->addWidget(w);
    return h;
}

} // namespace

// Creates a line edit and, when a column is named, records the binding in m_edits. A caller that
// passes an empty column gets a plain control that no walk over m_edits will reach, so its value
// has to be moved to and from the record separately. Fields are appended in creation order and a
// repeated column is not detected.
QLineEdit *TFormCadClientes::edit(QWidget *pai, const char *nome, const QString &coluna, int tipo, int limite)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    // A limit of 0 keeps QLineEdit's own default maximum; dates and amounts are created that way.
    if (limite > 0)
        e->setMaxLength(limite);
    // The semicolon is followed by the blank character, here a space. With this mask an untouched
    // field reads "//" and not an empty string, so a test for emptiness must look for digits. Of
    // the types, kData alone gets a mask here; a kMascarado field needs its caller to set one.
    if (tipo == kData)
        e->setInputMask(QStringLiteral("99/99/9999; "));
    // The type travels with the binding because, apart from the date mask, nothing in this method
    // acts on it: kMoeda and kMinusculas change only what is stored in the list.
    if (!coluna.isEmpty())
        m_edits.push_back({e, coluna, tipo});
    return e;
}

// Creates a combo bound to a column through m_combos. It is returned without items, and the caller
// decides whether to fill it at once, as for the street type, or leave it empty.
QComboBox *TFormCadClientes::lookup(QWidget *pai, const char *nome, const QString &coluna)
{
    auto *c = nomeado(new QComboBox(pai), nome);
    m_combos.push_back({c, coluna});
    return c;
}

// Builds the main page row by row, with r as the current grid row. TabSheetPrincipal must exist
// and have no layout yet, and a second call would register the bindings twice. Controls are
// created roughly in reading order because Qt's default Tab order follows creation, not grid
// position; moving a creation line can therefore change how the keyboard walks the page.
void TFormCadClientes::montaPaginaCadastro()
{
    auto *p = TabSheetPrincipal;
    auto *grid = new QGridLayout(p);
    // The code is shown but not typed, and with no column it stays out of m_edits.
    KvDBEditCodigo = edit(p, "KvDBEditCodigo", QString(), kTexto);
    KvDBEditCodigo->setReadOnly(true);
    // The limit of 18 fits a punctuated CNPJ such as 00.000.000/0000-00, and so also a punctuated
    // CPF, which takes 14. The field has no column, so it is not among the bound edits.
    EditCNPJ = edit(p, "EditCNPJ", QString(), kTexto, 18);
    KvDBEditRG = edit(p, "KvDBEditRG", QStringLiteral("IDENTIDADE"), kTexto, 20);
    KvDBEditRG->setToolTip(QStringLiteral("Produtor Rural, utilize \"PR\" no início"));
    KvDBEditIE = edit(p, "KvDBEditIE", QStringLiteral("INSC_ESTAD"), kTexto, 20);
    LabelRG = new QLabel(QStringLiteral("RG:"), p);
    LabelIE = new QLabel(QStringLiteral("IE:"), p);
    // These three exclude one another only because they share the parent p and Qt groups
    // auto-exclusive radio buttons by parent. Another radio button created directly on this page
    // would join the group; mostraIndicadorIE suspends the exclusion while it sets them.
    rbContribuinte = nomeado(new QRadioButton(QStringLiteral("Contribuinte"), p), "rbContribuinte");
    rbIsento = nomeado(new QRadioButton(QStringLiteral("Isento"), p), "rbIsento");
    rbNaoContribuinte = nomeado(new QRadioButton(QStringLiteral("Não Contribuinte"), p), "rbNaoContribuinte");
    cbAtivo = nomeado(new QCheckBox(QStringLiteral("Ativo"), p), "cbAtivo");
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Código:"), p), r, 0);
    grid->addWidget(KvDBEditCodigo, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("CNPJ/CPF:"), p), r, 2);
    spdbtnCNPJ_CPF = botaoLateral(p, "spdbtnCNPJ_CPF", QStringLiteral("R"),
                                  QStringLiteral("Copiar dados no site da Receita Federal"));
    SpeedButtonCNPJ = botaoLateral(
        p, "SpeedButtonCNPJ", QStringLiteral("..."),
        QStringLiteral(
            "Pesquisar CNPJ/CPF na receita federal ou Sintegra (utilize ctrl-v para colar no site)"));
    sbVerikon = botaoLateral(p, "sbVerikon", QStringLiteral("$"), QStringLiteral("Consulta Dados"));
    // Four widgets share one grid cell through a nested row, so the side buttons sit against the
    // field without taking grid columns of their own.
    grid->addLayout(emLinha({EditCNPJ, spdbtnCNPJ_CPF, SpeedButtonCNPJ, sbVerikon}), r, 3);
    grid->addWidget(cbAtivo, r, 4);
    ++r;
    grid->addWidget(LabelRG, r, 0);
    grid->addWidget(KvDBEditRG, r, 1);
    grid->addWidget(LabelIE, r, 2);
    grid->addWidget(KvDBEditIE, r, 3);
    ++r;
    grid->addLayout(emLinha({rbContribuinte, rbIsento, rbNaoContribuinte}), r, 1, 1, 4);
    ++r;
    LabelNome = new QLabel(QStringLiteral("Nome:"), p);
    KvDBEditNOMEPF = edit(p, "KvDBEditNOMEPF", QStringLiteral("NOME"), kTexto, 60);
    grid->addWidget(LabelNome, r, 0);
    grid->addWidget(KvDBEditNOMEPF, r, 1, 1, 4);
    ++r;
    KvDBEditNome_Fanta = edit(p, "KvDBEditNome_Fanta", QStringLiteral("NOME_FANTA"), kTexto, 60);
    grid->addWidget(new QLabel(QStringLiteral("Nome Fantasia:"), p), r, 0);
    grid->addWidget(KvDBEditNome_Fanta, r, 1, 1, 4);
    ++r;
    KvDBEditCEP = edit(p, "KvDBEditCEP", QStringLiteral("END_CEP"), kTexto, 9);
    // Five digits, the hyphen and three digits make the 9 characters of the limit above. Left
    // untouched, the field reads "-" because the separator stays in the text.
    KvDBEditCEP->setInputMask(QStringLiteral("99999-999; "));
    SpeedButtonCEP = botaoLateral(p, "SpeedButtonCEP", QStringLiteral("..."),
                                  QStringLiteral("Procurar pelo CEP no site dos correios"));
    cbTipoEndereco = lookup(p, "cbTipoEndereco", QStringLiteral("END_TIPO"));
    // The blank entry comes last here, and a combo selects the first item it receives, so the
    // control starts on the first street type. The blank has to be chosen explicitly, by the user
    // or by code that loads a record.
    cbTipoEndereco->addItems(TiposLogradouro());
    cbTipoEndereco->addItem(QString());
    grid->addWidget(new QLabel(QStringLiteral("CEP:"), p), r, 0);
    SpeedButton1 = botaoLateral(p, "SpeedButton1", QStringLiteral("C"),
                                QStringLiteral("Copiar dados através do site dos Correios"));
    grid->addLayout(emLinha({KvDBEditCEP, SpeedButton1, SpeedButtonCEP}), r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), p), r, 2);
    grid->addWidget(cbTipoEndereco, r, 3);
    ++r;
    KvDBEditLogradouro = edit(p, "KvDBEditLogradouro", QStringLiteral("END_LOGRAD"), kTexto, 60);
    KvDBEditNumero = edit(p, "KvDBEditNumero", QStringLiteral("END_NUMERO"), kTexto, 10);
    grid->addWidget(new QLabel(QStringLiteral("Endereço:"), p), r, 0);
    grid->addWidget(KvDBEditLogradouro, r, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Número:"), p), r, 3);
    grid->addWidget(KvDBEditNumero, r, 4);
    ++r;
    KvDBEditComplemento = edit(p, "KvDBEditComplemento", QStringLiteral("END_COMPLE"), kTexto, 60);
    KvDBEditBairro = edit(p, "KvDBEditBairro", QStringLiteral("END_BAIRRO"), kTexto, 40);
    grid->addWidget(new QLabel(QStringLiteral("Complemento:"), p), r, 0);
    grid->addWidget(KvDBEditComplemento, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bairro:"), p), r, 2);
    grid->addWidget(KvDBEditBairro, r, 3, 1, 2);
    ++r;
    // The state and city combos are created without lookup, so they are not in m_combos and code
    // that walks the bindings passes them by. The blank state is added first, which makes it the
    // initial choice.
    ComboBoxUF = nomeado(new QComboBox(p), "ComboBoxUF");
    ComboBoxUF->addItem(QString());
    ComboBoxUF->addItems(SiglasUF());
    dblCIDADE_SIS = nomeado(new QComboBox(p), "dblCIDADE_SIS");
    platform::ui::EspacoNaBuscaDoCombo(dblCIDADE_SIS); // "São Paulo" typed whole
    LabelMunicipio = new QLabel(QStringLiteral("Município:"), p);
    grid->addWidget(new QLabel(QStringLiteral("UF:"), p), r, 0);
    grid->addWidget(ComboBoxUF, r, 1);
    grid->addWidget(LabelMunicipio, r, 2);
    grid->addWidget(dblCIDADE_SIS, r, 3, 1, 2);
    ++r;
    dblPAIS = lookup(p, "dblPAIS", QStringLiteral("ID_PAIS"));
    KvDBEditContato = edit(p, "KvDBEditContato", QStringLiteral("CONTATO"), kTexto, 40);
    SpeedButton2 = botaoLateral(p, "SpeedButton2", QStringLiteral("..."), QStringLiteral("Outros contatos"));
    grid->addWidget(new QLabel(QStringLiteral("País:"), p), r, 0);
    grid->addWidget(dblPAIS, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Contato:"), p), r, 2);
    grid->addLayout(emLinha({KvDBEditContato, SpeedButton2}), r, 3, 1, 2);
    ++r;
    // One entry for each phone: caption, the two object names and the two columns. A new entry
    // creates and binds its pair of fields, but the row arithmetic after the loop counts on an
    // even number of entries.
    const struct
    {
        const char *caption, *ddd, *fone, *colDdd, *colFone;
    } fones[] = {{"Fone Resid.:", "KvDBEditDDDResid", "KvDBEditFoneResid", "DDD_RESID", "FONE_RESID"},
                 {"Fone Comercial:", "KvDBEditDDDComer", "KvDBEditFoneComer", "DDD_COMER", "FONE_COMER"},
                 {"Celular/0800:", "KvDBEditDDDCelul", "KvDBEditFoneCelul", "DDD_CELUL", "FONE_CELUL"},
                 {"Fax:", "KvDBEditDDDFax", "KvDBEditFoneFax", "DDD_FAX", "FONE_FAX"}};
    // Each phone takes two grid columns, a label and a field row. The first goes to column 0 and
    // the second to column 2; then coluna reaches 4, returns to 0 and r moves down. Four phones
    // fill two rows and leave r on the next free one; an odd count would leave r on a half-filled
    // row.
    int coluna = 0;
    for (const auto &f : fones) {
        auto *ddd = edit(p, f.ddd, QLatin1String(f.colDdd), kTexto, 4);
        // Digits only, with an empty code accepted. The validator is a child of the field and goes
        // away with it.
        ddd->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ddd));
        ddd->setMaximumWidth(40);
        auto *fone = edit(p, f.fone, QLatin1String(f.colFone), kTexto, 12);
        // The form itself filters this field's events. No member is assigned for the single code,
        // so m_ddds is how the form can tell these fields from the others it watches.
        ddd->installEventFilter(this);
        m_ddds.push_back(ddd);
        // The number is shown laid out on leaving, unless the layout would not fit the column.
        connect(fone, &QLineEdit::editingFinished, this, [fone] {
            // A field left blank, or holding only spaces, is not sent to the formatter.
            if (fone->text().trimmed().isEmpty())
                return;
            // The lambda holds its own copy of the pointer, because the loop variable is gone by
            // the time the signal arrives. Since setText does not emit editingFinished, writing
            // the result back does not run this again.
            const QString formatado = shared::FormataTelefoneExibicao(fone->text());
            // setText would silently cut a longer text at maxLength and lose final digits. With
            // the limit of 12, a layout of 12 characters is written and one of 13 leaves the
            // number as typed.
            if (formatado.size() <= fone->maxLength())
                fone->setText(formatado);
        });
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), p), r, coluna);
        grid->addLayout(emLinha({ddd, fone}), r, coluna + 1);
        coluna += 2;
        if (coluna == 4) {
            coluna = 0;
            ++r;
        }
    }
    SpeedButtonWhatsApp = botaoLateral(p, "SpeedButtonWhatsApp", QStringLiteral("WhatsApp"),
                                       QStringLiteral("Abrir conversa no WhatsApp"));
    // After the loop r is already past the phones, so r - 1 is the second phone row. Its four
    // columns, 0 to 3, are taken, and column 4 is free for this button.
    grid->addWidget(SpeedButtonWhatsApp, r - 1, 4);
    // The last two entries of each row are addresses of the form's members. The loop writes the
    // new widgets through them, so all three members are set once it ends; until then they must
    // not be read.
    const struct
    {
        const char *caption, *nome, *botao, *col;
        QToolButton **destino;
        QLineEdit **editDestino;
    } emails[] = {
        {"e-mail 1:", "KvDBEditEmail", "SpeedButtonEmail", "EMAIL_CONT", &SpeedButtonEmail, &KvDBEditEmail},
        {"e-mail 2:", "KvDBEditEmailAdic", "SpeedButtonEmailAdic", "EMAIL_ADIC", &SpeedButtonEmailAdic,
         &KvDBEditEmailAdic},
        {"e-mail p/ NFe:", "KvDBEditEmailNFE", "SpeedButtonEmailNFE", "EMAIL_NFE", &SpeedButtonEmailNFE,
         &KvDBEditEmailNFE}};
    // The edit is assigned before the filter is installed and before the row is built, as both
    // read it back through the pointer. Each address spans columns 1 to 3, which keeps column 4
    // clear for the photo.
    for (const auto &e : emails) {
        *e.editDestino = edit(p, e.nome, QLatin1String(e.col), kMinusculas, 100);
        (*e.editDestino)->installEventFilter(this);
        *e.destino =
            botaoLateral(p, e.botao, QStringLiteral("@"), QStringLiteral("Envia um e-mail para o cliente"));
        grid->addWidget(new QLabel(QString::fromUtf8(e.caption), p), r, 0);
        grid->addLayout(emLinha({*e.editDestino, *e.destino}), r, 1, 1, 3);
        ++r;
    }
    MemoObservacao = nomeado(new QPlainTextEdit(p), "MemoObservacao");
    MemoObservacao->setMaximumHeight(60);
    // Without this, Tab would insert a tab character in the note and the keyboard could not move
    // on from it.
    MemoObservacao->setTabChangesFocus(true);
    // QPlainTextEdit has no maxLength of its own, so the limit comes from this helper. The memo
    // has no entry in m_edits either, as that list holds line edits only.
    shared::LimitaTamanhoTexto(MemoObservacao, 1000);
    grid->addWidget(new QLabel(QStringLiteral("Obs:"), p), r, 0);
    grid->addWidget(MemoObservacao, r, 1, 1, 3);
    FrFoto1 = new shared::TFrFoto(p);
    FrFoto1->setObjectName(QStringLiteral("FrFoto1"));
    FrFoto1->ImageIcone->setMinimumSize(96, 96);
    FrFoto1->setFixedSize(120, 96);
    // At this point r is the note's row, so r - 3 is the row of the first e-mail and the span of 4
    // covers the three e-mails and the note. Adding or removing an e-mail entry means changing
    // both numbers.
    grid->addWidget(FrFoto1, r - 3, 4, 4, 1);
    ++r;
    KvDBEditMensagem = edit(p, "KvDBEditMensagem", QStringLiteral("MENSAGEM"), kTexto, 200);
    KvDBEditMensagem->setToolTip(
        QStringLiteral("Esse texto será exibido no momento da emissão da NF para o cliente"));
    BitBtnMapa = nomeado(new QPushButton(QStringLiteral("Mapa"), p), "BitBtnMapa");
    BitBtnMapa->setToolTip(QStringLiteral("Abrir mapa do endereço (via Internet)"));
    sbSPC = nomeado(new QPushButton(QStringLiteral("SPC"), p), "sbSPC");
    sbSPC->setToolTip(QStringLiteral("Consulta SPC"));
    grid->addWidget(new QLabel(QStringLiteral("Alerta:"), p), r, 0);
    grid->addWidget(KvDBEditMensagem, r, 1, 1, 2);
    grid->addLayout(emLinha({BitBtnMapa, sbSPC}), r, 3, 1, 2);
}

// Builds the second page as a column: a grid of fields common to both kinds of customer, then one
// group box for persons and one for companies. Both boxes are created and bound whatever the
// customer is, and nothing here hides either, so m_edits holds the columns of both.
void TFormCadClientes::montaPaginaAdicionais()
{
    auto *p = TabSheetAdicionais;
    auto *v = new QVBoxLayout(p);
    auto *grid = new QGridLayout;
    v->addLayout(grid);
    int r = 0;
    auto *cadastro = edit(p, "KvDBEditDT_CADASTRO", QStringLiteral("DT_CADASTRO"), kData);
    auto *primeira = edit(p, "KvDBEditDT_PRICOMP", QStringLiteral("DT_PRICOMP"), kData);
    auto *ultima = edit(p, "KvDBEditDT_ULTCOMP", QStringLiteral("DT_ULTCOMP"), kData);
    // Read-only but still bound, so it is listed with the other dates and differs only in refusing
    // typing.
    ultima->setReadOnly(true);
    // The two editable dates are kept as members and watched by the form's event filter; the last
    // purchase gets neither.
    m_dataCadastro = cadastro;
    m_primeiraCompra = primeira;
    cadastro->installEventFilter(this);
    primeira->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Cadastro:"), p), r, 0);
    grid->addWidget(cadastro, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Primeira compra:"), p), r, 2);
    grid->addWidget(primeira, r, 3);
    grid->addWidget(new QLabel(QStringLiteral("Última compra:"), p), r, 4);
    grid->addWidget(ultima, r, 5);
    ++r;
    KvDBEditLimiteCredito = edit(p, "KvDBEditLimiteCredito", QStringLiteral("LIMITE"), kMoeda);
    LabelLimiteDisponivel = nomeado(new QLabel(QStringLiteral("Ilimitado"), p), "LabelLimiteDisponivel");
    // The label and the external query button start hidden but already hold their grid places, so
    // showing them later needs no change to the layout.
    LabelLimiteDisponivel->hide();
    sbLimiteExterno = botaoLateral(p, "sbLimiteExterno", QStringLiteral("..."),
                                   QStringLiteral("Consultar o limite de crédito externo"));
    sbLimiteExterno->hide();
    grid->addWidget(new QLabel(QStringLiteral("Limite de Crédito:"), p), r, 0);
    grid->addLayout(emLinha({KvDBEditLimiteCredito, sbLimiteExterno}), r, 1);
    grid->addWidget(LabelLimiteDisponivel, r, 2, 1, 2);
    LabelMediaDeAtraso = nomeado(new QLabel(QStringLiteral("Média atraso:"), p), "LabelMediaDeAtraso");
    grid->addWidget(LabelMediaDeAtraso, r, 4, 1, 2);
    ++r;
    dblConvenio = lookup(p, "dblConvenio", QStringLiteral("ID_CONVENIO"));
    dblVendedor = lookup(p, "dblVendedor", QStringLiteral("ID_FUNCIONARIO"));
    grid->addWidget(new QLabel(QStringLiteral("Convênio/desconto:"), p), r, 0);
    grid->addWidget(dblConvenio, r, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vendedor:"), p), r, 3);
    grid->addWidget(dblVendedor, r, 4, 1, 2);
    ++r;
    dblTipo = lookup(p, "dblTipo", QStringLiteral("ID_TIPO"));
    dblRamo = lookup(p, "dblRamo", QStringLiteral("ID_RAMO"));
    grid->addWidget(new QLabel(QStringLiteral("Tipo:"), p), r, 0);
    grid->addWidget(dblTipo, r, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ramo de Atividade:"), p), r, 3);
    grid->addWidget(dblRamo, r, 4, 1, 2);
    ++r;
    dblTabelaPreco = lookup(p, "dblTabelaPreco", QStringLiteral("ID_TAB_PRECO"));
    dblCashback = lookup(p, "dblCashback", QStringLiteral("ID_CASHBACK"));
    LabelCashback = new QLabel(QStringLiteral("Cashback:"), p);
    btnHistCashback = nomeado(new QPushButton(QStringLiteral("Histórico"), p), "btnHistCashback");
    btnHistCashback->setToolTip(QStringLiteral("Consulta Cashback do Cliente"));
    // The agreements' list shows each agreement with its discount, wider than its box when dropped down.
    dblConvenio->view()->setMinimumWidth(420);
    // The list can be built only after all six combos exist, since it copies their pointers. It
    // serves for installing the filter here and keeps the group available afterwards; a new combo
    // that needs the same treatment has to be added to it.
    m_listasApagaveis = {dblConvenio, dblVendedor, dblTipo, dblRamo, dblTabelaPreco, dblCashback};
    for (QComboBox *lista : m_listasApagaveis)
        lista->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Tabela de preço:"), p), r, 0);
    grid->addWidget(dblTabelaPreco, r, 1, 1, 2);
    grid->addWidget(LabelCashback, r, 3);
    grid->addLayout(emLinha({dblCashback, btnHistCashback}), r, 4, 1, 2);
    ++r;
    SpinEditDiaVencimento = nomeado(new QSpinBox(p), "SpinEditDiaVencimento");
    // The spin box clamps what it is given: a value of 31 would be shown, and read back, as 28.
    // That is the last day found in every month.
    SpinEditDiaVencimento->setRange(0, 28);
    KvDBEditEmpCadastro = edit(p, "KvDBEditEmpCadastro", QStringLiteral("EMPCADASTRO"), kTexto);
    // Disabled and not merely read-only, so it takes no focus either, though its column is bound.
    KvDBEditEmpCadastro->setEnabled(false);
    cbPerfilRisco = nomeado(new QCheckBox(QStringLiteral("Bloquear Vendas a Prazo"), p), "cbPerfilRisco");
    BitBtnInserirCredito =
        nomeado(new QPushButton(QStringLiteral("Inserir Crédito"), p), "BitBtnInserirCredito");
    grid->addWidget(new QLabel(QStringLiteral("Dia de Vencimento:"), p), r, 0);
    grid->addWidget(SpinEditDiaVencimento, r, 1);
    grid->addWidget(cbPerfilRisco, r, 2, 1, 2);
    grid->addWidget(BitBtnInserirCredito, r, 4);
    ++r;
    LabelEmpCadastro = nomeado(new QLabel(QStringLiteral("Empresa Cadastro:"), p), "LabelEmpCadastro");
    grid->addWidget(LabelEmpCadastro, r, 0);
    grid->addWidget(KvDBEditEmpCadastro, r, 1, 1, 2);
    ++r;
    // These two labels are created without text, so their captions must be set later. Their
    // fields, and the foreign identification, pass no column and stay out of m_edits.
    LabelAdicional1 = new QLabel(p);
    LabelAdicional2 = new QLabel(p);
    LabelIdEstrangeiro = new QLabel(QStringLiteral("ID Estrangeiro:"), p);
    KvDBEditAdicional1 = edit(p, "KvDBEditAdicional1", QString(), kTexto, 100);
    KvDBEditAdicional2 = edit(p, "KvDBEditAdicional2", QString(), kTexto, 100);
    KvDBEditID_ESTRANG = edit(p, "KvDBEditID_ESTRANG", QString(), kTexto, 20);
    grid->addWidget(LabelAdicional1, r, 0);
    grid->addWidget(KvDBEditAdicional1, r, 1, 1, 2);
    grid->addWidget(LabelAdicional2, r, 3);
    grid->addWidget(KvDBEditAdicional2, r, 4, 1, 2);
    ++r;
    grid->addWidget(LabelIdEstrangeiro, r, 0);
    grid->addWidget(KvDBEditID_ESTRANG, r, 1, 1, 2);

    PanelPF = nomeado(new QGroupBox(QStringLiteral("Pessoa Física"), p), "PanelPF");
    auto *pf = new QGridLayout(PanelPF);
    // The person's fields as data: caption, object name, column, type and limit. Captions carry
    // accents and are read as UTF-8, while names and columns are read as Latin-1. The two entries
    // captioned "Nascimento:" differ in name and column, which is what identifies them.
    const struct
    {
        const char *caption, *nome, *coluna;
        int tipo, limite;
    } campos[] = {{"Nascimento:", "KvDBEditDT_NASCTO", "DT_NASCTO", kData, 0},
                  {"Naturalidade:", "KvDBEditNATUR", "NATUR", kTexto, 40},
                  {"Pai:", "KvDBEditNOME_PAI", "NOME_PAI", kTexto, 60},
                  {"Mãe:", "KvDBEditNOME_MAE", "NOME_MAE", kTexto, 60},
                  {"Profissão:", "KvDBEditPROFISSAO", "PROFISSAO", kTexto, 40},
                  {"Local de Trabalho:", "KvDBEditLOCAL_TRAB", "LOCAL_TRAB", kTexto, 60},
                  {"Renda:", "KvDBEditRENDA", "RENDA", kMoeda, 0},
                  {"Data de Admissão:", "KvDBEditDATA_ADM", "DATA_ADM", kData, 0},
                  {"Cônjuge:", "KvDBEditNOME_CONJU", "NOME_CONJU", kTexto, 60},
                  {"CPF:", "KvDBEditCPF_CONJU", "CPF_CONJU", kMascarado, 0},
                  {"Nascimento:", "KvDBEditNASC_CONJU", "NASC_CONJU", kData, 0}};
    // Two fields to a grid row: i / 2 is the row and (i % 2) * 2 the label's column, with the
    // field to its right. For i = 3, "Mãe:" goes to row 1, column 2, and its field to column 3.
    int i = 0;
    for (const auto &c : campos) {
        pf->addWidget(new QLabel(QString::fromUtf8(c.caption), PanelPF), i / 2, (i % 2) * 2);
        pf->addWidget(edit(PanelPF, c.nome, QLatin1String(c.coluna), c.tipo, c.limite), i / 2,
                      (i % 2) * 2 + 1);
        ++i;
    }
    // The loop keeps no pointers, so the income and the spouse's CPF are found again by object
    // name. The names here must match the table above exactly: findChild returns null for an
    // unknown name and the next line uses the result at once.
    m_renda = PanelPF->findChild<QLineEdit *>(QStringLiteral("KvDBEditRENDA"));
    m_renda->installEventFilter(this);
    m_cpfConjuge = PanelPF->findChild<QLineEdit *>(QStringLiteral("KvDBEditCPF_CONJU"));
    // An untouched field with this mask reads "..-", never empty, which is why its binding is
    // kMascarado and not kTexto.
    m_cpfConjuge->setInputMask(QStringLiteral("999.999.999-99; "));
    m_cpfConjuge->installEventFilter(this);
    SpinEditDependentes = nomeado(new QSpinBox(PanelPF), "SpinEditDependentes");
    SpinEditDependentes->setRange(0, 15);
    cbCasaPropria = nomeado(new QCheckBox(QStringLiteral("Casa própria"), PanelPF), "cbCasaPropria");
    cbCasaFinanciada = nomeado(new QCheckBox(QStringLiteral("Casa financiada"), PanelPF), "cbCasaFinanciada");
    // i goes on from the loop: after 11 fields it is 11, so the dependents take row 5, columns 2
    // and 3, beside the spouse's birth date. The two check boxes go to row 6 across all four
    // columns.
    pf->addWidget(new QLabel(QStringLiteral("Dependentes:"), PanelPF), i / 2, (i % 2) * 2);
    pf->addWidget(SpinEditDependentes, i / 2, (i % 2) * 2 + 1);
    pf->addLayout(emLinha({cbCasaPropria, cbCasaFinanciada}), i / 2 + 1, 0, 1, 4);
    v->addWidget(PanelPF);

    // The company's fields use a form layout, where addRow makes the label itself. The edits are
    // created with PanelPJ as parent, so hiding the box would hide them while their bindings stay
    // in m_edits.
    PanelPJ = nomeado(new QGroupBox(QStringLiteral("Pessoa Jurídica"), p), "PanelPJ");
    auto *pj = new QFormLayout(PanelPJ);
    pj->addRow(QStringLiteral("Sócio-Gerente:"),
               edit(PanelPJ, "KvDBEditSOC_GERENTE", QStringLiteral("SOC_GERENTE"), kTexto, 60));
    pj->addRow(QStringLiteral("Insc. Municipal:"),
               edit(PanelPJ, "KvDBEditINSC_MUNIC", QStringLiteral("INSC_MUNIC"), kTexto, 20));
    pj->addRow(QStringLiteral("Insc. SUFRAMA:"),
               edit(PanelPJ, "KvDBEditINSC_SUFRAMA", QStringLiteral("INSC_SUFRAMA"), kTexto, 20));
    pj->addRow(QStringLiteral("Data abertura:"),
               edit(PanelPJ, "KvDBEditDT_ABERTURA", QStringLiteral("DT_ABERTURA"), kData));
    v->addWidget(PanelPJ);
    // The stretch takes the spare height, so the groups stay at the top and are not spread over
    // the page.
    v->addStretch();
}

// Builds the references page: an empty grid over its three buttons. poeLinha fills cells by
// position, so the values of a row must come in the order of these titles.
void TFormCadClientes::montaPaginaReferencias()
{
    auto *v = new QVBoxLayout(tsReferencias);
    DBGridReferencias = grade(tsReferencias, "DBGridReferencias",
                              {QStringLiteral("Referência"), QStringLiteral("DDD"), QStringLiteral("Fone")});
    v->addWidget(DBGridReferencias);
    btnReferenciaIncluir =
        nomeado(new QPushButton(QStringLiteral("Incluir"), tsReferencias), "btnReferenciaIncluir");
    btnReferenciaAlterar =
        nomeado(new QPushButton(QStringLiteral("Alterar"), tsReferencias), "btnReferenciaAlterar");
    btnReferenciaExcluir =
        nomeado(new QPushButton(QStringLiteral("Excluir"), tsReferencias), "btnReferenciaExcluir");
    v->addLayout(emLinha({btnReferenciaIncluir, btnReferenciaAlterar, btnReferenciaExcluir}));
}

// Two independent parts: delivery addresses, a list edited through buttons, and a single billing
// address typed in place.
void TFormCadClientes::montaPaginaEnderecos()
{
    auto *v = new QVBoxLayout(TabSheetEndAdicionais);
    auto *entrega = new QGroupBox(QStringLiteral("Endereço de Entrega"), TabSheetEndAdicionais);
    auto *ve = new QVBoxLayout(entrega);
    // Seven columns, in an order that row values must follow; the number comes before the street
    // here, unlike in the billing fields below.
    dbgEndAdicionais = grade(entrega, "dbgEndAdicionais",
                             {QStringLiteral("CEP"), QStringLiteral("Número"), QStringLiteral("Logradouro"),
                              QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                              QStringLiteral("Complemento")});
    ve->addWidget(dbgEndAdicionais);
    btnIncluirAdicionais =
        nomeado(new QPushButton(QStringLiteral("Incluir"), entrega), "btnIncluirAdicionais");
    btnAlterarAdicionais =
        nomeado(new QPushButton(QStringLiteral("Alterar"), entrega), "btnAlterarAdicionais");
    btnExcluirAdicionais =
        nomeado(new QPushButton(QStringLiteral("Excluir"), entrega), "btnExcluirAdicionais");
    ve->addLayout(emLinha({btnIncluirAdicionais, btnAlterarAdicionais, btnExcluirAdicionais}));
    v->addWidget(entrega);

    auto *cobranca = new QGroupBox(QStringLiteral("Endereço de Cobrança"), TabSheetEndAdicionais);
    auto *g = new QGridLayout(cobranca);
    // The billing controls are created with nomeado and not with edit or lookup, so none of them
    // enters m_edits or m_combos and they do not take part in the customer's own bindings. They
    // also get no length limit here, apart from the CEP, whose mask fixes it.
    KvDBEditCEPCobr = nomeado(new QLineEdit(cobranca), "KvDBEditCEPCobr");
    KvDBEditCEPCobr->setInputMask(QStringLiteral("99999-999; "));
    cbTipoEnderecoCobr = nomeado(new QComboBox(cobranca), "cbTipoEnderecoCobr");
    // Same order as on the main page: the types first, so one of them is selected at the start,
    // and the blank at the end. The state combo below does the reverse and starts blank.
    cbTipoEnderecoCobr->addItems(TiposLogradouro());
    cbTipoEnderecoCobr->addItem(QString());
    KvDBEditLogradCobr = nomeado(new QLineEdit(cobranca), "KvDBEditLogradCobr");
    KvDBEditNumeroCobr = nomeado(new QLineEdit(cobranca), "KvDBEditNumeroCobr");
    KvDBEditComplCobr = nomeado(new QLineEdit(cobranca), "KvDBEditComplCobr");
    KvDBEditBairroCobr = nomeado(new QLineEdit(cobranca), "KvDBEditBairroCobr");
    ComboBoxUFCobr = nomeado(new QComboBox(cobranca), "ComboBoxUFCobr");
    ComboBoxUFCobr->addItem(QString());
    ComboBoxUFCobr->addItems(SiglasUF());
    dblCIDADE_SIS_COBR = nomeado(new QComboBox(cobranca), "dblCIDADE_SIS_COBR");
    BitBtnEnderecoCobr_Excluir =
        nomeado(new QPushButton(QStringLiteral("Excluir"), cobranca), "BitBtnEnderecoCobr_Excluir");
    g->addWidget(new QLabel(QStringLiteral("CEP:"), cobranca), 0, 0);
    g->addWidget(KvDBEditCEPCobr, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo:"), cobranca), 0, 2);
    g->addWidget(cbTipoEnderecoCobr, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Endereço:"), cobranca), 1, 0);
    g->addWidget(KvDBEditLogradCobr, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Número:"), cobranca), 1, 3);
    g->addWidget(KvDBEditNumeroCobr, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Complemento:"), cobranca), 2, 0);
    g->addWidget(KvDBEditComplCobr, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Bairro:"), cobranca), 2, 2);
    g->addWidget(KvDBEditBairroCobr, 2, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("UF:"), cobranca), 3, 0);
    g->addWidget(ComboBoxUFCobr, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Município:"), cobranca), 3, 2);
    g->addWidget(dblCIDADE_SIS_COBR, 3, 3, 1, 2);
    g->addWidget(BitBtnEnderecoCobr_Excluir, 4, 4);
    v->addWidget(cobranca);
}

// Creates the form's own buttons as children of the form and no more: they are neither placed in a
// layout nor connected here. The caller has to place them, or they would pile up at the form's top
// left corner.
void TFormCadClientes::montaBotoes()
{
    BitBtnOK = nomeado(new QPushButton(QStringLiteral("OK"), this), "BitBtnOK");
    BitBtnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtnCancelar");
    BitBtnFornecedor = nomeado(new QPushButton(QStringLiteral("Fornecedor"), this), "BitBtnFornecedor");
    BitBtnFornecedor->setToolTip(QStringLiteral("Criar um registro no cadastro de fornecedores"));
    BitBtnHistorico = nomeado(new QPushButton(QStringLiteral("Histórico"), this), "BitBtnHistorico");
    BitBtnAnterior = nomeado(new QPushButton(QStringLiteral("Anterior"), this), "BitBtnAnterior");
    BitBtnAnterior->setToolTip(QStringLiteral("Gravar e voltar ao cadastro anterior"));
    BitBtnProximo = nomeado(new QPushButton(QStringLiteral("Próximo"), this), "BitBtnProximo");
    BitBtnProximo->setToolTip(QStringLiteral("Gravar e mover para o próximo cadastro"));
}

// The prescriptions tab of an optical store, for the customer shown.
void TFormCadClientes::mostraReceitas()
{
    // The frame is reused from one customer to the next, so every field it reads is set again
    // before MostraAba, which comes last to work on this customer and not on the previous one.
    frameReceitas->idCliente = Tag;
    frameReceitas->idTabCliente = CDSCLIENTE.inteiro(QStringLiteral("ID_TAB_PRECO"));
    // Reset first, because the lookup below may leave it alone: a customer without a type, a type
    // without a price table or a failed query all end with 0. Otherwise the previous customer's
    // category table would remain.
    frameReceitas->idTabCategoria = 0;
    if (const int categoria = CDSCLIENTE.inteiro(QStringLiteral("ID_TIPO")); categoria > 0) {
        // The category's table is an extra: if the query throws, the error is swallowed, the value
        // stays 0 and the tab is still shown.
        try {
            // An empty optional means the type has no table, which is kept apart from a query that
            // fails, though both leave 0.
            if (const std::optional<int> tabela = TListasCliente(m_conexao).TabelaPrecoDoTipo(categoria))
                frameReceitas->idTabCategoria = *tabela;
        } catch (const std::exception &) {
        }
    }
    frameReceitas->nomeCliente = CDSCLIENTE.texto(QStringLiteral("NOME"));
    frameReceitas->MostraAba();
}

bool TFormCadClientes::ReceitasVisiveis() const
{
    // Tells whether the tab is offered, not whether it is the current one. If the page is not in
    // the tab widget, indexOf gives -1 and isTabVisible answers false.
    return PageControlClientes->isTabVisible(PageControlClientes->indexOf(TabSheetReceitas));
}

// The stored indicator checks its radio button with what checking it does to the IE ("Contribuinte" and
// "Não Contribuinte" drop an "ISENTO", "Isento" writes it into an empty IE); then "Isento" is checked exactly
// when the IE reads "ISENTO", so one button at most is checked. A stored IE number is never overwritten.
void TFormCadClientes::mostraIndicadorIE(const QString &indicador)
{
    // Reads the field each time it is called, so it can be asked before and after the text
    // changes. Spaces around the word and its case do not matter. The record's IE must already be
    // in the field when this method runs.
    const auto ehIsento = [this] {
        return KvDBEditIE->text().trimmed().toUpper() == QLatin1String("ISENTO");
    };
    // With "2" and an empty IE the field becomes "ISENTO"; with "2" and a number the number stays
    // and, in the end, no button is checked. With "1" and "ISENTO" the field is cleared and
    // "Contribuinte" is checked.
    if (indicador == QLatin1String("2") && KvDBEditIE->text().trimmed().isEmpty())
        KvDBEditIE->setText(QStringLiteral("ISENTO"));
    else if ((indicador == QLatin1String("1") || indicador == QLatin1String("9")) && ehIsento())
        KvDBEditIE->clear();
    // Taken only after the field has been adjusted, since the buttons and the enabling below must
    // follow the final text and not the stored one.
    const bool isento = ehIsento();
    // Qt does not let the checked button of an exclusive group be unchecked by setChecked(false).
    // Without this pause, a customer with no indicator would keep the button of the one shown
    // before.
    for (QRadioButton *rb : {rbContribuinte, rbIsento, rbNaoContribuinte})
        rb->setAutoExclusive(false);
    rbContribuinte->setChecked(!isento && indicador == QLatin1String("1"));
    rbIsento->setChecked(isento);
    rbNaoContribuinte->setChecked(!isento && indicador == QLatin1String("9"));
    for (QRadioButton *rb : {rbContribuinte, rbIsento, rbNaoContribuinte})
        rb->setAutoExclusive(true);
    // An exempt customer's field is locked on "ISENTO" along with its label; any other state
    // unlocks both, so a lock left by the previous customer does not persist.
    KvDBEditIE->setEnabled(!isento);
    LabelIE->setEnabled(!isento);
}

} // namespace tavil::backoffice
