// Pages "Geral" and "Desoneração" of the settings window, and the colour schemes.
#include "pos/settings/ui/settings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/settings/consultas_configuracoes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

namespace {

// The scheme is applied by the sale screen: a window opened without it offers no scheme.
const char *const kDicaSemTelaVenda = "O esquema de cores é aplicado pela tela de venda: abra as "
                                      "configurações pela tela de venda.";

// Key ids that CarregaGeral and GravaGeral pass to carregaCaixas and gravaCaixas. Each must match,
// character for character, the id under which a check box was put in m_caixas, so "AGUPAR" has to
// stay spelled as it is. The last id belongs to the box built by criaPaginaDesoneracao, which is
// why that page is loaded and saved together with "Geral".
const QStringList kCaixasGeral{QStringLiteral("CAIXA/BALANCA"),
                               QStringLiteral("CAIXA/QTD"),
                               QStringLiteral("CAIXA/SOLICITAVENDEDOR"),
                               QStringLiteral("CAIXA/FOTOPRODUTO"),
                               QStringLiteral("CAIXA/IGNORAF2"),
                               QStringLiteral("NFCE_BRASK_CONTROLE_MESA"),
                               QStringLiteral("NFCE_BRASK_AGUPAR_ITENS"),
                               QStringLiteral("NFCE_OCULTA_BOTAO_TROCOSIMPLES"),
                               QStringLiteral("NFCE_CONSIDERA_SERVICO_DAV"),
                               QStringLiteral("NFCE_NAO_INFORMA_CLIENTE"),
                               QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON")};

// One scheme picture button. The rows of kEsquemas and the buttons in m_esquemas are matched by
// index, not by name.
struct Esquema
{
    // Object name given to the button.
    const char *imagem;
    // Colour word placed in the confirmation question, as in "Deseja atribuir o esquema em azul
    // para este caixa?".
    const char *cor;
    // Bare file name, completed by arquivoPrograma. The same picture serves as the button's icon
    // and as the scheme handed to atribuiEsquema.
    const char *arquivo;
};
// The order here is the order of the buttons on the page. The grey scheme has no row because it
// has no button: AplicaEsquemaCinza applies it when a picture path is chosen.
const Esquema kEsquemas[] = {{"imgEsquemaAzul", "azul", "EsquemaNFCeAzul.bmp"},
                             {"imgEsquemaVermelho", "vermelho", "EsquemaNFCeVermelho.bmp"},
                             {"imgEsquemaVerde", "verde", "EsquemaNFCeVerde.bmp"},
                             {"imgEsquemaAmarelo", "amarelo", "EsquemaNFCeAmarelo.bmp"},
                             {"imgEsquemaRosa", "rosa", "EsquemaNFCeRosa.bmp"}};

// Joins the program folder and a file name without testing that the file exists; CarregaGeral
// makes that test before showing a scheme button.
QString arquivoPrograma(const QString &nome)
{
    return platform::programFolder() + QLatin1Char('/') + nome;
}

} // namespace

// Builds the controls of the page without any values, which CarregaGeral sets later. The widget is
// returned without a parent, so the caller has to place it in one. It fills members, m_caixas and
// m_esquemas as it goes, and is meant to run once per window.
QWidget *TFormConfiguracoes::criaPaginaGeral()
{
    auto *pagina = new QWidget;
    auto *grade = new QGridLayout(pagina);
    // Creates a check box and registers it in m_caixas under its key id. A flag registered here
    // needs its id in kCaixasGeral too, or this page neither loads nor saves it.
    auto caixa = [this](const char *id, const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QString::fromLatin1(nome));
        m_caixas.insert(QString::fromLatin1(id), c);
        return c;
    };
    auto *opcoes = new QVBoxLayout;
    chkBalanca = caixa("CAIXA/BALANCA", "chkBalanca", "Utilizar balança neste computador");
    // Connected to clicked, not toggled, so the advice appears when the user ticks the box and not
    // when loading sets it from the stored value.
    connect(chkBalanca, &QCheckBox::clicked, this, [](bool marcada) {
        if (marcada)
            shared::MostraMensagem(
                QStringLiteral(
                    "Configure a sua balança no TavilStore> Configurações > Parâmetros > Balança."),
                platform::MessageKind::Information);
    });
    opcoes->addWidget(chkBalanca);
    opcoes->addWidget(caixa("CAIXA/QTD", "chkSolicitaQtd", "Solicitar a quantidade do produto"));
    opcoes->addWidget(caixa("CAIXA/SOLICITAVENDEDOR", "chkSolicitaVendedor",
                            "Solicitar o nome do vendedor a cada novo cupom"));
    opcoes->addWidget(caixa("CAIXA/FOTOPRODUTO", "chkFotoProduto", "Exibir foto do produto"));
    opcoes->addWidget(caixa("CAIXA/IGNORAF2", "chkIgnoraF2", "Permitir abrir o cupom sem teclar F2"));
    opcoes->addWidget(caixa("NFCE_CONSIDERA_SERVICO_DAV", "chkConsideraServicoDAV",
                            "Considerar Serviços na importação do DAV-OS"));
    opcoes->addWidget(caixa("NFCE_NAO_INFORMA_CLIENTE", "chkNaoInformaCliente",
                            "Não solicitar cliente no fechamento do cupom"));
    chkControleMesa =
        caixa("NFCE_BRASK_CONTROLE_MESA", "chkControleMesa", "TavilBrask - Trabalhar com controle de mesas");
    chkAgruparItensBrask = caixa("NFCE_BRASK_AGUPAR_ITENS", "chkAgruparItensBrask",
                                 "TavilBrask - Agrupar itens com mesmo Código e valor na importação");
    chkOcultaTrocoSimples =
        caixa("NFCE_OCULTA_BOTAO_TROCOSIMPLES", "chkOcultaTrocoSimples", "Ocultar troco simples");
    // Hidden, yet still registered in m_caixas, so its flag goes through the same load and save as
    // the visible ones.
    chkOcultaTrocoSimples->setVisible(false);
    opcoes->addWidget(chkControleMesa);
    opcoes->addWidget(chkAgruparItensBrask);
    opcoes->addWidget(chkOcultaTrocoSimples);
    opcoes->addStretch(1);
    // The options span rows 0 to 2 of the left column, beside the two group boxes placed in rows 0
    // and 1 of the right column.
    grade->addLayout(opcoes, 0, 0, 3, 1);

    auto *pesquisa = new QGroupBox(QStringLiteral(" Pesquisa de Produtos "));
    pesquisa->setObjectName(QStringLiteral("gbPesquisaProduto"));
    // The layout makes the group box the parent of its radio buttons. Radio buttons exclude each
    // other among siblings, so this pair stays independent of the label-standard pair below.
    auto *lp = new QVBoxLayout(pesquisa);
    rbComecando = new QRadioButton(QStringLiteral("Começando com"));
    rbComecando->setObjectName(QStringLiteral("rbComecando"));
    rbContendo = new QRadioButton(QStringLiteral("Contendo"));
    rbContendo->setObjectName(QStringLiteral("rbContendo"));
    lp->addWidget(rbComecando);
    lp->addWidget(rbContendo);
    grade->addWidget(pesquisa, 0, 1);

    auto *etiqueta = new QGroupBox(QStringLiteral("Padrão etiqueta de balança"));
    etiqueta->setObjectName(QStringLiteral("gbEtiquetaBalanca"));
    auto *le = new QVBoxLayout(etiqueta);
    rbQuantidade = new QRadioButton(QStringLiteral("Quantidade/Peso"));
    rbQuantidade->setObjectName(QStringLiteral("rbQuantidade"));
    rbPrecoTotal = new QRadioButton(QStringLiteral("Preço total"));
    rbPrecoTotal->setObjectName(QStringLiteral("rbPrecoTotal"));
    le->addWidget(rbQuantidade);
    le->addWidget(rbPrecoTotal);
    grade->addWidget(etiqueta, 1, 1);

    auto *linhas = new QGridLayout;
    auto *lbRegistro =
        new QLabel(QStringLiteral("Quantidade de dias anteriores para trazer na listagem de NF pendentes"));
    lbRegistro->setWordWrap(true);
    edtRegistroInicial = new platform::ui::TKvNumEdit;
    edtRegistroInicial->setObjectName(QStringLiteral("edtRegistroInicial"));
    // No decimals, because GravaGeral stores this number of days as an integer.
    edtRegistroInicial->setDecimals(0);
    edtRegistroInicial->setLength(6);
    edtRegistroInicial->setFixedWidth(80);
    linhas->addWidget(lbRegistro, 0, 0);
    linhas->addWidget(edtRegistroInicial, 0, 1);
    lbPrazoPresente = new QLabel(QStringLiteral("Aviso de troca presente:"));
    lbPrazoPresente->setObjectName(QStringLiteral("lbPrazoPresente"));
    edtPrazoPresente = new QLineEdit;
    edtPrazoPresente->setObjectName(QStringLiteral("edtPrazoPresente"));
    lbPrazoPresente->setBuddy(edtPrazoPresente);
    linhas->addWidget(lbPrazoPresente, 1, 0);
    linhas->addWidget(edtPrazoPresente, 1, 1);
    grade->addLayout(linhas, 3, 0, 1, 2);

    auto *mensagens = new QGridLayout;
    auto *lbMsg = new QLabel(QStringLiteral("Mensagem promocional:"));
    memMensagem = new QPlainTextEdit;
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    // Tab moves on to the next control instead of being typed into the message.
    memMensagem->setTabChangesFocus(true);
    lbMsg->setBuddy(memMensagem);
    auto *lbFixa = new QLabel(QStringLiteral("Mensagem fixa:"));
    memMensagemFixa = new QPlainTextEdit;
    memMensagemFixa->setObjectName(QStringLiteral("memMensagemFixa"));
    memMensagemFixa->setTabChangesFocus(true);
    lbFixa->setBuddy(memMensagemFixa);
    mensagens->addWidget(lbMsg, 0, 0);
    mensagens->addWidget(lbFixa, 0, 1);
    mensagens->addWidget(memMensagem, 1, 0);
    mensagens->addWidget(memMensagemFixa, 1, 1);
    grade->addLayout(mensagens, 4, 0, 1, 2);

    auto *esquemas = new QHBoxLayout;
    auto *lbEsquema = new QLabel(QStringLiteral("Caminho padrão da imagem esquema"));
    edtCaminhoEsquema = new QLineEdit;
    edtCaminhoEsquema->setObjectName(QStringLiteral("edtCaminhoEsquema"));
    lbEsquema->setBuddy(edtCaminhoEsquema);
    btnCaminhoEsquema = new QPushButton(QStringLiteral("..."));
    btnCaminhoEsquema->setObjectName(QStringLiteral("btnCaminhoEsquema"));
    btnCaminhoEsquema->setFixedWidth(32);
    // In a dialog, Enter can press an auto-default button; turning that off keeps Enter in a field
    // from opening the file choice.
    btnCaminhoEsquema->setAutoDefault(false);
    connect(btnCaminhoEsquema, &QPushButton::clicked, this, &TFormConfiguracoes::btnCaminhoEsquemaClick);
    esquemas->addWidget(lbEsquema);
    esquemas->addWidget(edtCaminhoEsquema, 1);
    esquemas->addWidget(btnCaminhoEsquema);
    for (const Esquema &e : kEsquemas) {
        auto *b = new QPushButton;
        b->setObjectName(QString::fromLatin1(e.imagem));
        b->setFixedSize(48, 28);
        b->setAutoDefault(false);
        // Own copies of both strings, captured by value below, because the click comes long after
        // this loop has ended.
        const QString cor = QString::fromLatin1(e.cor), arquivo = QString::fromLatin1(e.arquivo);
        connect(b, &QPushButton::clicked, this, [this, cor, arquivo] { esquemaClick(cor, arquivo); });
        // Appended in the order of kEsquemas, since CarregaGeral uses one index for both. Building
        // the page a second time would make this list longer than the table and send that index
        // past its end.
        m_esquemas << b;
        esquemas->addWidget(b);
    }
    grade->addLayout(esquemas, 5, 0, 1, 2);
    // Row 4, the two message boxes, takes the spare height when the window grows.
    grade->setRowStretch(4, 1);
    return pagina;
}

// Builds the tax-relief page with empty lists; carregaMotivosDesoneracao fills them. CarregaGeral
// and GravaGeral use these controls directly, so this page must exist before either of them runs.
QWidget *TFormConfiguracoes::criaPaginaDesoneracao()
{
    auto *pagina = new QWidget;
    auto *grade = new QGridLayout(pagina);
    // Adds a label and its list on one grid row and returns the list. It captures by reference,
    // which is fine because it is called only while this method runs.
    auto lista = [&](const char *nome, const char *rotulo, int linha) {
        auto *l = new QLabel(QString::fromUtf8(rotulo));
        auto *c = new QComboBox;
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(420);
        l->setBuddy(c);
        grade->addWidget(l, linha, 0);
        grade->addWidget(c, linha, 1);
        return c;
    };
    dblMotivoCST20 = lista("dblMotivoCST20", "CST 20", 0);
    dblMotivoCST4041 = lista("dblMotivoCST4041", "CST 40 e 41", 1);
    auto *c = new QCheckBox(QStringLiteral("Subtrair o valor do ICMS Desonerado da NFCe"));
    c->setObjectName(QStringLiteral("chkSubtrairICMSDeson"));
    // Registered under an id of kCaixasGeral, so it needs no loading or saving code of its own.
    m_caixas.insert(QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON"), c);
    grade->addWidget(c, 2, 0, 1, 2);
    grade->setRowStretch(3, 1);
    grade->setColumnStretch(2, 1);
    return pagina;
}

// Offers the same reasons in both lists, then selects the records held in ID_MOTIVO_DESO20 and
// ID_MOTIVO_DESO4041. Those two members must be set before the call, as neither this method nor
// CarregaGeral reads them from m_valores.
void TFormConfiguracoes::carregaMotivosDesoneracao()
{
    const QList<TMotivoDesoneracao> motivos = TConsultasConfiguracoes(m_conexao).MotivosDesoneracao();
    for (QComboBox *c : {dblMotivoCST20, dblMotivoCST4041}) {
        // Clearing first keeps a reload from doubling the entries. The blank first entry carries
        // id 0, which stands for no reason chosen.
        c->clear();
        c->addItem(QString(), 0);
    }
    for (const TMotivoDesoneracao &m : motivos) {
        // The entry shows id and description, such as "9 - " followed by the text, while the id
        // alone is kept as item data for selecting and saving.
        const QString texto = QString::number(m.id) + QStringLiteral(" - ") + m.descricao;
        dblMotivoCST20->addItem(texto, m.id);
        dblMotivoCST4041->addItem(texto, m.id);
    }
    // findData gives -1 for an id that is not in the list, and max turns that into index 0, the
    // blank entry. An id 12 whose record is gone therefore shows as blank, and the next GravaGeral
    // stores an empty value for it.
    dblMotivoCST20->setCurrentIndex(std::max(0, dblMotivoCST20->findData(ID_MOTIVO_DESO20)));
    dblMotivoCST4041->setCurrentIndex(std::max(0, dblMotivoCST4041->findData(ID_MOTIVO_DESO4041)));
}

// Copies m_valores into the controls of both pages and adapts them to the sale screen's fields in
// m_campos. Nothing is written here, so it can be repeated to show the stored values again.
void TFormConfiguracoes::CarregaGeral()
{
    carregaCaixas(kCaixasGeral);
    // Any value other than "COMEÇANDO", an empty one included, selects "Contendo", so one button
    // of the pair ends up checked.
    const bool comecando =
        m_valores.valor(QStringLiteral("TIPO_PESQUISA_FISCAL")) == QStringLiteral("COMEÇANDO");
    rbComecando->setChecked(comecando);
    rbContendo->setChecked(!comecando);
    // Only "PRC" selects the total price; an empty or unknown value falls back to quantity, which
    // GravaGeral then stores as "QTD".
    const bool preco = m_valores.valor(QStringLiteral("TIPO_ETIQUETA_BALANCA")) == QLatin1String("PRC");
    rbPrecoTotal->setChecked(preco);
    rbQuantidade->setChecked(!preco);
    // Outside restaurant mode the two boxes are hidden, and GravaGeral switches their flags off
    // whatever they hold.
    chkControleMesa->setVisible(m_campos.bModoRestaurante);
    chkAgruparItensBrask->setVisible(m_campos.bModoRestaurante);
    // Hiding the field does not skip it: its text is still filled below and written back by
    // GravaGeral, so the stored value survives a save.
    lbPrazoPresente->setVisible(m_campos.ehSaaS_2020);
    edtPrazoPresente->setVisible(m_campos.ehSaaS_2020);
    edtPrazoPresente->setText(m_valores.valor(QStringLiteral("NFCE_PRAZO_PRESENTE")));
    edtRegistroInicial->setNumericValue(m_valores.inteiro(QStringLiteral("REGISTRO_INICIAL")));
    memMensagem->setPlainText(m_valores.valor(QStringLiteral("CAIXA/MENSAGEM")));
    memMensagemFixa->setPlainText(m_valores.valor(QStringLiteral("CAIXA/MENSAGEM_FIXA")));
    edtCaminhoEsquema->setText(m_valores.valor(QStringLiteral("CAIXA/CAMINHO_ESQUEMA")));
    // A scheme picture only when its file is in the program folder; the path button needs the sale screen.
    for (qsizetype i = 0; i < m_esquemas.size(); ++i) {
        // Index i names the same scheme in both lists, which relies on criaPaginaGeral having
        // added the buttons in table order.
        const QString arquivo = arquivoPrograma(QString::fromLatin1(kEsquemas[i].arquivo));
        QPushButton *b = m_esquemas[i];
        b->setVisible(QFileInfo::exists(arquivo));
        b->setIcon(QIcon(QPixmap(arquivo)));
        b->setIconSize(QSize(44, 24));
        // An unset std::function converts to false. The button then stays visible but disabled,
        // with a tooltip telling the user why.
        b->setEnabled(bool(atribuiEsquema));
        b->setToolTip(atribuiEsquema ? QString() : QString::fromUtf8(kDicaSemTelaVenda));
    }
    btnCaminhoEsquema->setEnabled(bool(atribuiEsquema));
    if (!atribuiEsquema)
        btnCaminhoEsquema->setToolTip(QString::fromUtf8(kDicaSemTelaVenda));
    // Comes with this load because the two reason lists are saved by GravaGeral as well.
    carregaMotivosDesoneracao();
}

// Puts the state of both pages into v and leaves storing it to the caller. Apart from v it changes
// the two ID_MOTIVO members, so a later reload selects what was last gathered here.
void TFormConfiguracoes::GravaGeral(TValoresConfiguracao &v)
{
    gravaCaixas(v, kCaixasGeral);
    // Must follow gravaCaixas, which has just copied the hidden boxes into v: a flag stored while
    // in restaurant mode would otherwise stay on outside it.
    if (!m_campos.bModoRestaurante) {
        v.liga(QStringLiteral("NFCE_BRASK_CONTROLE_MESA"), false);
        v.liga(QStringLiteral("NFCE_BRASK_AGUPAR_ITENS"), false);
    }
    v.define(QStringLiteral("TIPO_PESQUISA_FISCAL"),
             rbComecando->isChecked() ? QStringLiteral("COMEÇANDO") : QStringLiteral("CONTENDO"));
    v.define(QStringLiteral("TIPO_ETIQUETA_BALANCA"),
             rbPrecoTotal->isChecked() ? QStringLiteral("PRC") : QStringLiteral("QTD"));
    v.define(QStringLiteral("NFCE_PRAZO_PRESENTE"), edtPrazoPresente->text());
    // The cast drops any fraction, so the stored text is a plain integer such as "30".
    v.define(QStringLiteral("REGISTRO_INICIAL"), QString::number(qint64(edtRegistroInicial->NumericValue())));
    v.define(QStringLiteral("CAIXA/MENSAGEM"), memMensagem->toPlainText());
    v.define(QStringLiteral("CAIXA/MENSAGEM_FIXA"), memMensagemFixa->toPlainText());
    // Blanks around the path are cut off, whereas the two messages above keep their spaces and
    // line breaks as typed.
    v.define(QStringLiteral("CAIXA/CAMINHO_ESQUEMA"), edtCaminhoEsquema->text().trimmed());
    // A list without a current entry yields an invalid variant, which toInt turns into 0, the same
    // as the blank entry.
    const int id20 = dblMotivoCST20->currentData().toInt(), id4041 = dblMotivoCST4041->currentData().toInt();
    ID_MOTIVO_DESO20 = id20;
    ID_MOTIVO_DESO4041 = id4041;
    // No reason chosen is stored as empty text, not as "0": id 9 gives "9", id 0 gives "".
    v.define(QStringLiteral("NFCE_DESONERACAO_CST20"), id20 > 0 ? QString::number(id20) : QString());
    v.define(QStringLiteral("NFCE_DESONERACAO_CST4041"), id4041 > 0 ? QString::number(id4041) : QString());
}

// Applies one of the preset schemes after a confirmation. The change reaches the station's ini
// file and the sale screen at once, without waiting for the window's save.
void TFormConfiguracoes::esquemaClick(const QString &cor, const QString &arquivo)
{
    if (!atribuiEsquema)
        return;
    // Any answer but yes leaves the path and the scheme untouched.
    if (shared::CaixaMensagem(
            QStringLiteral("Deseja atribuir o esquema em ") + cor + QStringLiteral(" para este caixa?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // A preset replaces a picture chosen by path, so the path is emptied in the control, the ini
    // file and m_valores. If the control kept the old path, the next GravaGeral would write it
    // back.
    edtCaminhoEsquema->clear();
    shared::GravaParametroIni(m_arquivos.estacao, QStringLiteral("CAIXA"), QStringLiteral("CAMINHO_ESQUEMA"),
                              int(platform::FieldType::ftString), QString());
    m_valores.define(QStringLiteral("CAIXA/CAMINHO_ESQUEMA"), QString());
    // The scheme goes first, since recoloreTitulo redraws with the colours this call sets.
    atribuiEsquema(arquivoPrograma(arquivo));
    recoloreTitulo();
}

// Lets the user choose a picture of their own and stores its path at once, as esquemaClick does
// with the empty one. It needs both callbacks: one to choose the file, one to apply the scheme.
void TFormConfiguracoes::btnCaminhoEsquemaClick()
{
    if (!atribuiEsquema || !escolheArquivoEsquema)
        return;
    // The choice starts in the program folder; an empty result means nothing was chosen, and
    // nothing changes.
    const QString escolhido = escolheArquivoEsquema(platform::programFolder());
    if (escolhido.isEmpty())
        return;
    // Control, ini file and m_valores get the same path, so a later load or save agrees with what
    // is already on disk.
    edtCaminhoEsquema->setText(escolhido);
    shared::GravaParametroIni(m_arquivos.estacao, QStringLiteral("CAIXA"), QStringLiteral("CAMINHO_ESQUEMA"),
                              int(platform::FieldType::ftString), escolhido);
    m_valores.define(QStringLiteral("CAIXA/CAMINHO_ESQUEMA"), escolhido);
    AplicaEsquemaCinza();
}

// The scheme used along with a picture chosen by path: the grey file is passed to the sale screen
// whatever that picture is. Without a sale screen to apply it, nothing happens.
void TFormConfiguracoes::AplicaEsquemaCinza()
{
    if (!atribuiEsquema)
        return;
    atribuiEsquema(arquivoPrograma(QStringLiteral("EsquemaNFCeCinza.bmp")));
    recoloreTitulo();
}

// Has to run after atribuiEsquema; called earlier, it would draw the title in the previous
// colours.
void TFormConfiguracoes::recoloreTitulo()
{
    // The base draws its title from the program-wide scheme colours the sale screen has just set.
    AplicaLayout();
    // Queues a repaint of the window, so the new colours show without waiting for another event.
    update();
}

} // namespace tavil::pos
