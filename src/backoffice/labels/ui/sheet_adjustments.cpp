/*
 * Lets the user adjust the margins, font sizes and price colour of sheet label models, and
 * translates stored colours into standard names. The dialog edits a copy of the models in
 * m_linhas, with m_alteradas marking by the same index those that differ. mostraLinha copies the
 * model at m_atual into the fields and guardaLinha copies the fields back, so guardaLinha must run
 * before m_atual moves on. OK writes the marked models together, while restoring the defaults
 * loads the list again. m_carregando keeps the model combo from reacting while code fills it.
 */
#include "backoffice/labels/ui/sheet_adjustments.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::labels {

namespace {

// Pairs a colour's name, which the combo shows, with the number under which a model may have it
// stored.
struct TCorPadrao
{
    const char *nome;
    unsigned valor; // as the colour is stored in number form (blue, green, red)
};

// The order here is the order of the colour combo, and the first entry is the one shown for a
// model without a colour, so reordering changes that default.
const TCorPadrao kCores[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

// Disabled rather than read-only, so moving on with Enter or Tab skips these fields and goes to
// those that can be edited.
QLineEdit *somenteLeitura(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEnabled(false);
    return e;
}

// The range is set before the value because setValue clamps to the range in force. The value given
// is just a start; mostraLinha replaces it with the model's own.
QSpinBox *tamanho(const char *nome, int minimo, int maximo, int valor, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    s->setValue(valor);
    return s;
}

QDoubleSpinBox *margem(const char *nome, QWidget *pai)
{
    auto *s = new QDoubleSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 999);
    s->setDecimals(2);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

// The locale is fixed to Brazilian Portuguese, so the text does not depend on the machine's
// settings: 63.5 becomes "63,50 mm".
QString numero(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) + QStringLiteral(" mm");
}

} // namespace

// The list is built from kCores on the first call and kept for the life of the program, so callers
// may hold the reference.
const QStringList &CoresPadraoEtiqueta()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const TCorPadrao &c : kCores)
            l << QString::fromLatin1(c.nome);
        return l;
    }();
    return nomes;
}

// Accepts a stored colour as a name in whatever case, as a decimal number or as hexadecimal after
// "$": "clred", "255" and "$0000FF" give "clRed". An empty text or a colour outside kCores gives
// an empty string, which callers take as "no standard name".
QString NomeCorEtiqueta(const QString &armazenado)
{
    const QString t = armazenado.trimmed();
    // Needed because a failed conversion returns 0, which is also the number of clBlack; without
    // the flag, an unknown text would be taken for black.
    bool ehNumero = false;
    const qlonglong n =
        t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ehNumero, 16) : t.toLongLong(&ehNumero);
    for (const TCorPadrao &c : kCores)
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0 ||
            (ehNumero && n == qlonglong(c.valor)))
            return QString::fromLatin1(c.nome);
    return {};
}

// The type of sheet follows from sTela: exactly "FormEtiquetasPaginaFast" means product labels,
// and other texts mean mailing labels. It decides which models are read and which font group is
// used.
TFormEtiquetasPaginaFastAjustes::TFormEtiquetasPaginaFastAjustes(platform::db::Connection &conexao,
                                                                 const QString &sTela,
                                                                 const QString &modeloAtual, QWidget *parent)
    : QDialog(parent), m_conexao(conexao),
      m_tipo(sTela == QLatin1String("FormEtiquetasPaginaFast") ? TTipoFolha::Produto : TTipoFolha::MalaDireta)
{
    setObjectName(QStringLiteral("FormEtiquetasPaginaFastAjustes"));
    setWindowTitle(QStringLiteral("Configurações"));
    resize(446, 581);
    auto *v = new QVBoxLayout(this);
    auto *abas = new QTabWidget(this);
    auto *pagina = new QWidget(abas);
    abas->addTab(pagina, QStringLiteral("Modelos"));
    v->addWidget(abas);
    auto *p = new QVBoxLayout(pagina);
    auto *f = new QFormLayout;
    ComboBoxModelos = new QComboBox(pagina);
    ComboBoxModelos->setObjectName(QStringLiteral("ComboBoxModelos"));
    f->addRow(QStringLiteral("Modelo da etiqueta:"), ComboBoxModelos);
    edtLarguraPapel = somenteLeitura("edtLarguraPapel", pagina);
    edtAlturaPapel = somenteLeitura("edtAlturaPapel", pagina);
    edtAlturaEtiqueta = somenteLeitura("edtAlturaEtiqueta", pagina);
    edtLarguraEtiqueta = somenteLeitura("edtLarguraEtiqueta", pagina);
    edtEtiquetasLinha = somenteLeitura("edtEtiquetasLinha", pagina);
    edtLinhasPagina = somenteLeitura("edtLinhasPagina", pagina);
    edtMargemSuperior = margem("edtMargemSuperior", pagina);
    edtMargemEsquerda = margem("edtMargemEsquerda", pagina);
    f->addRow(QStringLiteral("Largura do papel:"), edtLarguraPapel);
    f->addRow(QStringLiteral("Altura do papel:"), edtAlturaPapel);
    f->addRow(QStringLiteral("Altura da etiqueta:"), edtAlturaEtiqueta);
    f->addRow(QStringLiteral("Largura da etiqueta:"), edtLarguraEtiqueta);
    f->addRow(QStringLiteral("Etiquetas por linha:"), edtEtiquetasLinha);
    f->addRow(QStringLiteral("Linhas por página:"), edtLinhasPagina);
    f->addRow(QStringLiteral("Margem superior:"), edtMargemSuperior);
    f->addRow(QStringLiteral("Margem esquerda:"), edtMargemEsquerda);
    auto *linhaCampos = new QHBoxLayout;
    linhaCampos->addLayout(f, 1);
    linhaCampos->addWidget(criaDiagrama(pagina));
    p->addLayout(linhaCampos);

    // Both font groups are built whatever the type, so their pointers are valid in either case.
    // One is hidden below, and mostraLinha and guardaLinha work just with the group of the current
    // type.
    gbFonteProduto = new QGroupBox(QStringLiteral("Fonte"), pagina);
    gbFonteProduto->setObjectName(QStringLiteral("gbFonteProduto"));
    auto *fp = new QFormLayout(gbFonteProduto);
    cbCorPreco = new QComboBox(gbFonteProduto);
    cbCorPreco->setObjectName(QStringLiteral("cbCorPreco"));
    cbCorPreco->addItems(CoresPadraoEtiqueta());
    seTamanhoCodigo = tamanho("seTamanhoCodigo", 1, 99, 8, gbFonteProduto);
    seTamanhoDescricao = tamanho("seTamanhoDescricao", 1, 99, 7, gbFonteProduto);
    seTamanhoParcelamento = tamanho("seTamanhoParcelamento", 1, 99, 7, gbFonteProduto);
    seTamanhoParcelamento->setToolTip(QStringLiteral("Descrição e parcelamento"));
    seTamanhoPreco = tamanho("seTamanhoPreco", 1, 99, 7, gbFonteProduto);
    fp->addRow(QStringLiteral("Cor para o preço:"), cbCorPreco);
    fp->addRow(QStringLiteral("Tamanho para o código de barras:"), seTamanhoCodigo);
    fp->addRow(QStringLiteral("Tamanho para descrição:"), seTamanhoDescricao);
    fp->addRow(QStringLiteral("Tamanho para parcelamento:"), seTamanhoParcelamento);
    fp->addRow(QStringLiteral("Tamanho para o preço:"), seTamanhoPreco);
    p->addWidget(gbFonteProduto);

    gbFonteMala = new QGroupBox(QStringLiteral("Fonte"), pagina);
    gbFonteMala->setObjectName(QStringLiteral("gbFonteMala"));
    auto *fm = new QFormLayout(gbFonteMala);
    seTamanhoDestinatario = tamanho("seTamanhoDestinatario", 5, 16, 10, gbFonteMala);
    seTamanhoOutros = tamanho("seTamanhoOutros", 5, 13, 10, gbFonteMala);
    fm->addRow(QStringLiteral("Tamanho para o campo destinatário:"), seTamanhoDestinatario);
    fm->addRow(QStringLiteral("Tamanho para os outros campos:"), seTamanhoOutros);
    p->addWidget(gbFonteMala);
    p->addStretch(1);
    gbFonteProduto->setVisible(m_tipo == TTipoFolha::Produto);
    gbFonteMala->setVisible(m_tipo == TTipoFolha::MalaDireta);

    auto *botoes = new QHBoxLayout;
    btnRestaurar = new QPushButton(QStringLiteral("&Restaurar padrão"), this);
    btnRestaurar->setObjectName(QStringLiteral("btnRestaurar"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnRestaurar);
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    // In a dialog, Enter presses an auto-default button. That is switched off because Enter moves
    // to the next field here, in keyPressEvent.
    for (QPushButton *b : {btnRestaurar, btnOK, btnCancelar})
        b->setAutoDefault(false);

    // Loaded before the signals are connected, when every field already exists. Later loads happen
    // with the combo connected, and for those the handler tests m_carregando.
    carrega(modeloAtual);
    connect(ComboBoxModelos, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            ComboBoxModelosChange();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnRestaurar, &QPushButton::clicked, this, [this] { btnRestaurarClick(); });
}

// The two margins are flat buttons that lead to their fields, while the other captions are plain
// labels because their fields cannot be edited. The handlers read the field pointers at the click,
// so the fields just have to exist by then.
QWidget *TFormEtiquetasPaginaFastAjustes::criaDiagrama(QWidget *pai)
{
    // a sheet: the top margin above the labels, the left margin beside them, a label's sizes inside
    auto *diagrama = new QFrame(pai);
    diagrama->setObjectName(QStringLiteral("Diagrama"));
    auto *g = new QGridLayout(diagrama);
    g->setContentsMargins(0, 0, 0, 0);
    const auto legenda = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, diagrama);
        b->setObjectName(QLatin1String(nome));
        b->setFlat(true);
        b->setAutoDefault(false);
        return b;
    };
    LabelMargemSuperior = legenda("LabelMargemSuperior", QStringLiteral("Margem superior"));
    LabelMargemEsquerda = legenda("LabelMargemEsquerda", QStringLiteral("Margem esquerda"));
    auto *folha = new QFrame(diagrama);
    folha->setObjectName(QStringLiteral("DiagramaEtiqueta"));
    folha->setFrameShape(QFrame::Box);
    auto *dentro = new QVBoxLayout(folha);
    for (const char *texto :
         {"Largura da etiqueta", "Altura da etiqueta", "Linhas por página", "Etiquetas por linha"}) {
        // The captions hold accented letters, so they are read as UTF-8; Latin-1 would break
        // "página".
        auto *l = new QLabel(QString::fromUtf8(texto), folha);
        l->setAlignment(Qt::AlignCenter);
        dentro->addWidget(l);
    }
    g->addWidget(LabelMargemSuperior, 0, 1);
    g->addWidget(LabelMargemEsquerda, 1, 0);
    g->addWidget(folha, 1, 1);
    connect(LabelMargemSuperior, &QPushButton::clicked, this, [this] {
        edtMargemSuperior->setFocus();
        edtMargemSuperior->selectAll();
    });
    connect(LabelMargemEsquerda, &QPushButton::clicked, this, [this] {
        edtMargemEsquerda->setFocus();
        edtMargemEsquerda->selectAll();
    });
    return diagrama;
}

QString TFormEtiquetasPaginaFastAjustes::modeloEscolhido() const
{
    return ComboBoxModelos->currentText();
}

// Reads the models again and starts with no marks, so edits held in the dialog are gone
// afterwards. It serves both the opening and the reload after restoring the defaults.
void TFormEtiquetasPaginaFastAjustes::carrega(const QString &modelo)
{
    // clear, addItem and setCurrentIndex change the combo's index; without the flag,
    // ComboBoxModelosChange would store fields of the old list into the new one.
    m_carregando = true;
    m_linhas = ModelosEtiqueta(m_conexao, m_tipo);
    m_alteradas.assign(m_linhas.size(), false);
    ComboBoxModelos->clear();
    // Items are added in the order of m_linhas, so the combo's index is also the index of the
    // model and of its mark.
    for (const TModeloEtiqueta &m : m_linhas)
        ComboBoxModelos->addItem(m.modelo);
    const int i = ComboBoxModelos->findText(modelo, Qt::MatchExactly);
    // An unknown name falls back to the first model; -1 stands for an empty list, and mostraLinha
    // and guardaLinha then do nothing.
    ComboBoxModelos->setCurrentIndex(i >= 0 ? i : (m_linhas.empty() ? -1 : 0));
    m_atual = ComboBoxModelos->currentIndex();
    m_carregando = false;
    mostraLinha();
}

void TFormEtiquetasPaginaFastAjustes::mostraLinha()
{
    if (m_atual < 0 || m_atual >= int(m_linhas.size()))
        return;
    m_carregando = true;
    const TModeloEtiqueta &m = m_linhas[size_t(m_atual)];
    edtLarguraPapel->setText(numero(m.larguraPapel));
    edtAlturaPapel->setText(numero(m.alturaPapel));
    edtAlturaEtiqueta->setText(numero(m.alturaEtiqueta));
    edtLarguraEtiqueta->setText(numero(m.larguraEtiqueta));
    edtEtiquetasLinha->setText(QString::number(m.etiquetasLinha));
    edtLinhasPagina->setText(QString::number(m.linhasPagina));
    edtMargemSuperior->setValue(m.margemSuperior);
    edtMargemEsquerda->setValue(m.margemEsquerda);
    if (m_tipo == TTipoFolha::Produto) {
        seTamanhoCodigo->setValue(m.tamanhoCodigo);
        seTamanhoDescricao->setValue(m.tamanhoImpressao);
        seTamanhoParcelamento->setValue(m.tamanhoPrazo);
        seTamanhoPreco->setValue(m.tamanhoPreco);
        // a stored colour without a name stays as stored
        const QString nome = NomeCorEtiqueta(m.cor);
        // Looks for the standard name if there is one, else for the text as stored. A stored "255"
        // selects "clRed".
        int i = cbCorPreco->findText(nome.isEmpty() ? m.cor : nome, Qt::MatchExactly);
        if (i < 0 && !m.cor.isEmpty()) {
            // A colour outside the table becomes an entry of its own. "$123456" is then the
            // current text, so guardaLinha finds it equal to the stored one and leaves it alone.
            cbCorPreco->addItem(m.cor);
            i = cbCorPreco->count() - 1;
        }
        cbCorPreco->setCurrentIndex(std::max(i, 0));
    } else {
        // Mailing models use the same two members for other fields: tamanhoCodigo holds the size
        // for the recipient and tamanhoImpressao that for the remaining fields. guardaLinha has to
        // keep the same pairing.
        seTamanhoDestinatario->setValue(m.tamanhoCodigo);
        seTamanhoOutros->setValue(m.tamanhoImpressao);
    }
    m_carregando = false;
}

// Copies the fields into the model at m_atual and marks it if something differs. The mark is set
// here but not taken back, so a model changed, left and then returned to its old values is still
// written on OK.
void TFormEtiquetasPaginaFastAjustes::guardaLinha()
{
    if (m_atual < 0 || m_atual >= int(m_linhas.size()))
        return;
    TModeloEtiqueta &m = m_linhas[size_t(m_atual)];
    // The copy is needed because m is overwritten in place, and the test below compares it with
    // the values from before.
    const TModeloEtiqueta antes = m;
    m.margemSuperior = edtMargemSuperior->value();
    m.margemEsquerda = edtMargemEsquerda->value();
    if (m_tipo == TTipoFolha::Produto) {
        m.tamanhoCodigo = seTamanhoCodigo->value();
        m.tamanhoImpressao = seTamanhoDescricao->value();
        m.tamanhoPrazo = seTamanhoParcelamento->value();
        m.tamanhoPreco = seTamanhoPreco->value();
        // the stored text stays when the same colour is still chosen ("clblack" is not rewritten "clBlack")
        if (NomeCorEtiqueta(m.cor) != cbCorPreco->currentText() && m.cor != cbCorPreco->currentText())
            m.cor = cbCorPreco->currentText();
    } else {
        m.tamanhoCodigo = seTamanhoDestinatario->value();
        m.tamanhoImpressao = seTamanhoOutros->value();
    }
    if (m.margemSuperior != antes.margemSuperior || m.margemEsquerda != antes.margemEsquerda ||
        m.tamanhoCodigo != antes.tamanhoCodigo || m.tamanhoImpressao != antes.tamanhoImpressao ||
        m.tamanhoPrazo != antes.tamanhoPrazo || m.tamanhoPreco != antes.tamanhoPreco || m.cor != antes.cor)
        m_alteradas[size_t(m_atual)] = true;
}

// Enter goes to the next field, as in a data entry form, and is not passed on, so QDialog cannot
// treat it as a press of the default button. Other keys keep their usual effect.
void TFormEtiquetasPaginaFastAjustes::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormEtiquetasPaginaFastAjustes::ComboBoxModelosChange()
{
    guardaLinha(); // the edits of the previous model stay in the dialog, unsaved
    // Moves on after guardaLinha, which still needs the old index: with the order reversed, the
    // values typed for the previous model would land in the newly chosen one.
    m_atual = ComboBoxModelos->currentIndex();
    mostraLinha();
}

void TFormEtiquetasPaginaFastAjustes::btnOKClick()
{
    // The edits of the model on screen are still only in the fields; without this call they would
    // be missing from the list to write.
    guardaLinha();
    std::vector<TModeloEtiqueta> alteradas;
    // Picks the marked models: with three loaded and the first and third changed, two are passed
    // on. The list may also be empty, and the dialog then closes in the same way.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_alteradas[i])
            alteradas.push_back(m_linhas[i]);
    try {
        GravaModelosEtiqueta(m_conexao, alteradas);
    } catch (const platform::db::DbError &e) { // nothing written; the edits stay for another try
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os ajustes das etiquetas.\r") +
                                   e.message(),
                               platform::MessageKind::Error);
        return;
    }
    m_alteradas.assign(m_linhas.size(), false);
    accept();
}

// Asks even when nothing was changed. The second button, No, is the default, so a hasty Enter
// keeps the dialog open with its edits.
void TFormEtiquetasPaginaFastAjustes::btnCancelarClick()
{
    if (shared::CaixaMensagem(
            QStringLiteral("Cancelar as alterações não salvas?"), QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) == platform::AnswerYes)
        reject();
}

void TFormEtiquetasPaginaFastAjustes::btnRestaurarClick()
{
    // Taken before the reload because carrega clears the combo; the same name is then used to
    // select the model again.
    const QString modelo = ComboBoxModelos->currentText();
    if (shared::CaixaMensagem(QStringLiteral("Restaurar os padrões para o modelo ") + modelo +
                                  QLatin1Char('?'),
                              QStringLiteral("Confirmação"),
                              platform::MbOkCancel | platform::MbIconQuestion) != platform::AnswerOk)
        return;
    // False means that the model has no default values; the method returns without a reload, so
    // the edits in the dialog are kept.
    if (!RestauraPadraoEtiqueta(m_conexao, m_tipo, modelo)) {
        shared::MostraMensagem(QStringLiteral("O modelo ") + modelo +
                                   QStringLiteral(" não tem valores padrão."),
                               platform::MessageKind::Information);
        return;
    }
    carrega(modelo); // the edits not saved are dropped
}

} // namespace tavil::backoffice::labels
