/*
 * Supplies button glyphs and small pictures by component name, taken from the icon theme's folders
 * or drawn in code. Two constant tables describe them, and there are two ways to use the tables:
 * TFormImagens builds real buttons and labels from them, while GlifoRepositorio and
 * CarregaPngRecurso make a single entry without a form. Both ways end in IconeTema or in the
 * drawing functions, and glyphs are wrapped in an icon engine that puts off reading files and
 * drawing until the icon is used. Results are cached for the whole run under the icon folder in
 * use, so a changed folder gets fresh entries and the old ones stay.
 */
#include "shared/routines/ui/form_images.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolBox>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace tavil::shared {

namespace {

// Side in pixels, shared by the buttons that botao makes and the picture that getImgNavegador
// returns, so that both come out the same size.
constexpr int kTamanhoGlifo = 24;

// An icon made when it is first drawn or asked for a picture, not when it is created: a program builds its
// buttons' glyphs at start and shows few of them before its first window. Once made, the icon is the one
// its maker gives.
class IconeAdiado : public QIconEngine
{
public:
    // Stores the maker without running it. What the maker needs must be captured by value, since
    // it may run long after the code that created the icon has returned.
    explicit IconeAdiado(std::function<QIcon()> faz) : m_faz(std::move(faz)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        feito().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return feito().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return feito().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return feito().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return feito().availableSizes(mode, state);
    }
    // Answers without running the maker, because asking would undo the delay. A QIcon over this
    // engine therefore counts as not null even if its maker gives an empty icon, which is why
    // IconeTema returns a plain QIcon when it finds no file.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconeAdiado"); }
    // Copies the maker and, if already made, the icon. A clone taken before the first use runs the
    // maker again for itself.
    QIconEngine *clone() const override { return new IconeAdiado(*this); }

private:
    // The drawing and size queries above go through here, so whichever comes first runs the maker
    // and the later ones reuse its result. The reference stays good as long as this engine lives.
    const QIcon &feito()
    {
        if (!m_feito)
            m_feito.emplace(m_faz());
        return *m_feito;
    }

    // Kept after it has run, because a clone copies it along.
    std::function<QIcon()> m_faz;
    // Empty means "not made yet", which differs from holding a null icon: a maker that gave a null
    // icon is not run again.
    std::optional<QIcon> m_feito;
};

// The theme's web-browser icon with the browser's initials in a badge at its lower right.
QIcon desenhaGlifoNavegador(const QIcon &base, const QString &iniciais, const QColor &cor)
{
    QIcon icone;
    // One picture per size, so that the badge and its letters are drawn for that size and not
    // scaled from another one.
    for (int lado : {16, 24, 32, 48}) {
        QPixmap pm = base.pixmap(lado, lado);
        // The theme may have no such icon. The badge is then drawn alone on a transparent square,
        // which must be filled because a new pixmap's contents are undefined.
        if (pm.isNull()) {
            pm = QPixmap(lado, lado);
            pm.fill(Qt::transparent);
        }
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The badge covers the lower right 60% of the side: for 48 it starts at 19.2, is 28.8 wide
        // and ends exactly at the edge.
        const QRectF selo(lado * 0.40, lado * 0.40, lado * 0.60, lado * 0.60);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawEllipse(selo);
        QFont fonte;
        fonte.setBold(true);
        // Two letters need a smaller font than one to fit the badge: at 48 they get 12 pixels
        // against 18 for one. At 16, two letters would get 4, so the minimum of 6 applies.
        fonte.setPixelSize(qMax(6, int(lado * (iniciais.size() > 1 ? 0.26 : 0.38))));
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(selo, Qt::AlignCenter, iniciais);
        // Painting is closed before the icon takes the pixmap, so that no painter is still active
        // on it when its data becomes shared.
        p.end();
        icone.addPixmap(pm);
    }
    return icone;
}

// The initials and the colour are captured by value because the drawing runs after this call has
// returned. The theme icon is looked up right away, so a later change of the icon folder does not
// alter a glyph already created.
QIcon glifoNavegador(const QString &iniciais, const QColor &cor)
{
    // drawn when first shown, over the theme's icon of the folder in use now
    return QIcon(new IconeAdiado([base = TFormImagens::IconeTema(QStringLiteral("web-browser")), iniciais,
                                  cor] { return desenhaGlifoNavegador(base, iniciais, cor); }));
}

// A logo: the name in bold on a rounded band.
QPixmap logo(const QString &nome, const QColor &cor)
{
    QPixmap pm(160, 48);
    // Clears the undefined contents of a new pixmap, which would otherwise show outside the
    // rounded corners. It comes before the painter is opened, since a pixmap cannot be filled
    // while it is being painted on.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(0, 0, 160, 48), 10, 10);
    QFont fonte;
    fonte.setBold(true);
    // The font size is fixed and the text is not shrunk or wrapped to suit, so a name has to fit
    // within the 160 pixels of the band.
    fonte.setPixelSize(22);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 160, 48), Qt::AlignCenter, nome);
    return pm;
}

// One theme icon serves two states: with `ativo` false, QIcon derives the greyed look by itself. A
// name the theme lacks gives a null pixmap.
QPixmap figura(const QString &icone, bool ativo)
{
    return TFormImagens::IconeTema(icone).pixmap(32, 32, ativo ? QIcon::Normal : QIcon::Disabled);
}

// The help mark of the browse windows' corner: the theme's help icon, or a drawn "?" without it.
QPixmap cantoBrowse()
{
    constexpr int lado = 48;
    QPixmap pm = TFormImagens::IconeTema(QStringLiteral("help-browser")).pixmap(lado, lado);
    if (!pm.isNull())
        return pm;
    pm = QPixmap(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // QColor takes a plain 0xRRGGBB number as an opaque colour and ignores the missing alpha.
    p.setBrush(QColor(0x1f5f9e));
    // The circle is inset by 2 pixels on each side (2 to 46), which leaves its smoothed edge
    // inside the pixmap.
    p.drawEllipse(QRectF(2, 2, lado - 4, lado - 4));
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(30);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

} // namespace

QString TFormImagens::PastaIcones()
{
    // The variable is read again at every call, so a change during the run takes effect at the
    // next lookup. Unset and empty are treated alike.
    const QString env = qEnvironmentVariable("TAVIL_ICONES");
    return env.isEmpty() ? QStringLiteral("/usr/share/icons/Adwaita") : env;
}

QIcon TFormImagens::IconeTema(const QString &nome)
{
    // Each icon is looked for in the theme's folders once per process (a repository is built by every form
    // that takes its glyphs). Kept to the end of the process, past the application object.
    static auto *const feitos = new QHash<QString, QIcon>;
    // The folder is part of the key, so the same icon name under two folders gives two entries and
    // neither hides the other.
    const QString chave = PastaIcones() + QLatin1Char('|') + nome;
    const auto feito = feitos->constFind(chave);
    // A name that was not found is also stored, as a null icon, so it is not searched for again; a
    // file added to the folder later is not noticed during the run.
    if (feito != feitos->cend())
        return *feito;
    QList<QPair<QString, QSize>> arquivos;
    const QDir pasta(PastaIcones());
    for (int size : {16, 22, 24, 32, 48, 64}) {
        // The order of the contexts is a priority: for a given size the first folder holding the
        // file wins. The break leaves this inner loop only, so the search goes on with the next
        // size, and an icon may end up with some sizes missing.
        for (const char *contexto : {"legacy", "places", "mimetypes", "devices", "status"}) {
            // For size 24, context "legacy" and the name "go-next" this gives
            // 24x24/legacy/go-next.png under the theme's folder. Context and name are put in by
            // one call, so a percent sign in the name is not taken for a place marker.
            const QString file = pasta.filePath(
                QStringLiteral("%1x%1/%2/%3.png").arg(size).arg(QLatin1String(contexto), nome));
            if (QFileInfo::exists(file)) {
                arquivos.append({file, QSize(size, size)});
                break;
            }
        }
    }
    // (read when first drawn; no file found: the null icon)
    const QIcon icon = arquivos.isEmpty() ? QIcon() : QIcon(new IconeAdiado([arquivos = std::move(arquivos)] {
        QIcon lido;
        // The nominal size goes in with the file, which lets QIcon choose the file nearest to the
        // size asked for.
        for (const auto &[arquivo, tamanho] : arquivos)
            lido.addFile(arquivo, tamanho);
        return lido;
    }));
    // The stored icon and the copies handed out share one engine, so the files are set up once for
    // all of them, not once per button.
    feitos->insert(chave, icon);
    return icon;
}

QPushButton *TFormImagens::botao(QWidget *painel, const char *nome, const QString &legenda,
                                 const QIcon &glifo, const QString &dica)
{
    // Without a caption the text is the component name from its seventh letter on:
    // "BitBtnImprimir" becomes "Imprimir" and "bitbtnLimpar" becomes "Limpar". The name must
    // therefore start with a prefix of six letters.
    auto *b = new QPushButton(legenda.isEmpty() ? QString::fromLatin1(nome).mid(6) : legenda, painel);
    // The object name is the key by which Glifo and CopiaGlifos find the button again.
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(glifo);
    b->setIconSize(QSize(kTamanhoGlifo, kTamanhoGlifo));
    b->setToolTip(dica);
    // The cast is unchecked: `painel` must already carry a QGridLayout, which the constructor
    // gives it before the first button.
    auto *grade = static_cast<QGridLayout *>(painel->layout());
    // The count is taken before the button is added and gives its place in rows of four: the first
    // button (0) goes to row 0, column 0, and the fifth (4) to row 1, column 0.
    const int n = grade->count();
    grade->addWidget(b, n / 4, n % 4);
    return b;
}

QLabel *TFormImagens::imagem(const char *nome, const QPixmap &figura)
{
    // The label goes into the form's own layout, so the constructor must have created that layout
    // before calling this. Imagem finds the label by its object name.
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(figura);
    layout()->addWidget(l);
    return l;
}

namespace {

// A glyph of the repository: its group, component name, caption (none: the name without its first six
// letters), the theme's icon or the browser mark (initials on a colour), hint and the form's member.
struct TGlifoRepositorio
{
    // `painel` and `legenda` are read as UTF-8 and may hold accents; `nome`, `tema` and `iniciais`
    // are read as Latin-1 and must stay plain ASCII. When `tema` is null, `iniciais` must be set.
    const char *painel, *nome, *legenda, *tema, *iniciais;
    // As 0xRRGGBB; it counts only for entries without a theme icon.
    unsigned cor;
    // Read as UTF-8; null means no hint.
    const char *dica;
    // A pointer to member, so that the constructor can fill the form's named fields in one loop
    // over the table.
    QPushButton *TFormImagens::*membro;
};

// The order matters. Entries of one group must stand together, because the constructor opens a new
// page whenever the group differs from the previous entry's; one placed elsewhere would open a
// second page with the same title. Within a group the order sets the place in the grid. Names
// should be unique, since a lookup by name stops at the first match.
const TGlifoRepositorio kGlifos[] = {
    {"Impressão", "BitBtnImprimir", nullptr, "document-print", nullptr, 0, nullptr,
     &TFormImagens::BitBtnImprimir},
    {"Impressão", "BitBtnPDF", "PDF", "x-office-document", nullptr, 0, nullptr, &TFormImagens::BitBtnPDF},
    {"Impressão", "BitBtnVisualizar", nullptr, "document-print-preview", nullptr, 0, nullptr,
     &TFormImagens::BitBtnVisualizar},
    {"Cadastro", "BitBtnAnterior", nullptr, "go-previous", nullptr, 0, "Gravar e voltar ao cadastro anterior",
     &TFormImagens::BitBtnAnterior},
    {"Cadastro", "BitBtnProximo", "Próximo", "go-next", nullptr, 0, "Gravar e mover para o próximo cadastro",
     &TFormImagens::BitBtnProximo},
    {"Cadastro", "BitBtnIncluir", nullptr, "list-add", nullptr, 0, nullptr, &TFormImagens::BitBtnIncluir},
    {"Cadastro", "BitBtnAlterar", nullptr, "document-properties", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAlterar},
    {"Cadastro", "BitBtnExcluir", nullptr, "edit-delete", nullptr, 0, nullptr, &TFormImagens::BitBtnExcluir},
    {"Cadastro", "BitBtnOK", "OK/Gravar", "document-save", nullptr, 0, nullptr, &TFormImagens::BitBtnOK},
    {"Cadastro", "BitBtnCancelar", nullptr, "process-stop", nullptr, 0, nullptr,
     &TFormImagens::BitBtnCancelar},
    {"Cadastro", "BitBtnPermissoes", "Permissões", "changes-allow", nullptr, 0, nullptr,
     &TFormImagens::BitBtnPermissoes},
    {"Cadastro", "BitBtnAtualizar", nullptr, "view-refresh", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAtualizar},
    {"Cadastro", "BitBtnAplicar", nullptr, "emblem-default", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAplicar},
    {"Cadastro", "BitBtnProcurar", nullptr, "edit-find", nullptr, 0, nullptr, &TFormImagens::BitBtnProcurar},
    {"Cadastro", "BitBtnClonar", nullptr, "edit-copy", nullptr, 0, nullptr, &TFormImagens::BitBtnClonar},
    {"Cadastro", "BitBtnHistorico", "Histórico", "document-open-recent", nullptr, 0, nullptr,
     &TFormImagens::BitBtnHistorico},
    {"Cadastro", "BitBtnRestaurarPadrao", "Restaurar", "document-revert", nullptr, 0, nullptr,
     &TFormImagens::BitBtnRestaurarPadrao},
    {"Cadastro", "bitbtnLimpar", nullptr, "edit-clear", nullptr, 0, nullptr, &TFormImagens::bitbtnLimpar},
    {"Cadastro", "BitBtnCliente", nullptr, "user-info", nullptr, 0, nullptr, &TFormImagens::BitBtnCliente},
    {"Cadastro", "BitBtnFornecedor", nullptr, "system-users", nullptr, 0, nullptr,
     &TFormImagens::BitBtnFornecedor},
    {"Cadastro", "BitBtnCadastroImportar", "Importar", "document-open", nullptr, 0, nullptr,
     &TFormImagens::BitBtnCadastroImportar},
    {"Cadastro", "BitBtnFicha", nullptr, "x-office-address-book", nullptr, 0, nullptr,
     &TFormImagens::BitBtnFicha},
    {"Cadastro", "BitBtnCadastroExportar", "Exportar", "document-save-as", nullptr, 0, nullptr,
     &TFormImagens::BitBtnCadastroExportar},
    {"Cadastro", "bitbtnClienteService", "Cliente", "user-available", nullptr, 0, nullptr,
     &TFormImagens::bitbtnClienteService},
    {"Internet", "BitBtnXML", "XML", "text-html", nullptr, 0, nullptr, &TFormImagens::BitBtnXML},
    {"Internet", "BitBtnInternet", nullptr, "applications-internet", nullptr, 0, nullptr,
     &TFormImagens::BitBtnInternet},
    {"Internet", "BitBtnMapas", nullptr, "mark-location", nullptr, 0, nullptr, &TFormImagens::BitBtnMapas},
    {"Internet", "BitBtnEmail", nullptr, "mail-message-new", nullptr, 0, nullptr, &TFormImagens::BitBtnEmail},
    {"Internet", "BitBtnCertificado", nullptr, "application-certificate", nullptr, 0, nullptr,
     &TFormImagens::BitBtnCertificado},
    {"Internet", "BitBtnInformacao", "Informação", "dialog-information", nullptr, 0, nullptr,
     &TFormImagens::BitBtnInformacao},
    {"Internet", "BitBtnFavorito", nullptr, "starred", nullptr, 0, nullptr, &TFormImagens::BitBtnFavorito},
    {"Internet", "BitBtnChrome1", "Chrome", nullptr, "C", 0x1a73e8, nullptr, &TFormImagens::BitBtnChrome1},
    {"Internet", "BitBtnIExplore1", "IExplore", nullptr, "IE", 0x1e6fc8, nullptr,
     &TFormImagens::BitBtnIExplore1},
    {"Internet", "BitBtnFirefox1", "Firefox", nullptr, "F", 0xe66000, nullptr, &TFormImagens::BitBtnFirefox1},
    {"Internet", "BitBtnEdge1", "Edge", nullptr, "E", 0x0f8a6e, nullptr, &TFormImagens::BitBtnEdge1},
    {"Internet", "BitBtnOpera1", "Opera", nullptr, "O", 0xcc0f16, nullptr, &TFormImagens::BitBtnOpera1},
    {"Internet", "bitbtnWhats", "WhatsApp", "call-start", nullptr, 0, nullptr, &TFormImagens::bitbtnWhats},
    {"Arquivo", "BitBtnAbrir", "Abrir Pasta", "folder-open", nullptr, 0, nullptr, &TFormImagens::BitBtnAbrir},
    {"Diversos", "bitbtnBalanca", "Balança", "input-dialpad", nullptr, 0, "Criar código para produto pesado",
     &TFormImagens::bitbtnBalanca},
    {"Diversos", "BitBtnConfigurar", nullptr, "preferences-system", nullptr, 0, nullptr,
     &TFormImagens::BitBtnConfigurar},
    {"Diversos", "BitBtnMarcaTodas", "Marcar", "edit-select-all", nullptr, 0, nullptr,
     &TFormImagens::BitBtnMarcaTodas},
    {"Diversos", "BitBtnDesmarcaTodas", "Desmarcar", "edit-clear-all", nullptr, 0, nullptr,
     &TFormImagens::BitBtnDesmarcaTodas},
    {"Diversos", "BitBtnCalculadora", nullptr, "accessories-calculator", nullptr, 0, nullptr,
     &TFormImagens::BitBtnCalculadora},
    {"Diversos", "BitBtnFiltro", nullptr, "edit-find-replace", nullptr, 0, nullptr,
     &TFormImagens::BitBtnFiltro},
    {"Diversos", "BitBtnExcecao", nullptr, "dialog-warning", nullptr, 0, nullptr,
     &TFormImagens::BitBtnExcecao},
    {"Diversos", "BitBtnAliquota", nullptr, "x-office-spreadsheet", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAliquota},
    {"Diversos", "BitBtnFrete", nullptr, "mail-send", nullptr, 0, nullptr, &TFormImagens::BitBtnFrete},
    {"Diversos", "BitBtnVinculo", nullptr, "insert-link", nullptr, 0, nullptr, &TFormImagens::BitBtnVinculo},
    {"Diversos", "BitBtnMensagem", nullptr, "mail-unread", nullptr, 0, nullptr,
     &TFormImagens::BitBtnMensagem},
    {"Diversos", "BitBtnAdiar", nullptr, "appointment-soon", nullptr, 0, nullptr, &TFormImagens::BitBtnAdiar},
    {"Diversos", "BitBtnDesvincular", nullptr, "edit-cut", nullptr, 0, nullptr,
     &TFormImagens::BitBtnDesvincular},
    {"Diversos", "BitBtnEntrega", nullptr, "mail-forward", nullptr, 0, nullptr, &TFormImagens::BitBtnEntrega},
    {"Diversos", "BitBtnImportacaoMercadoria", "Importação", "emblem-package", nullptr, 0, nullptr,
     &TFormImagens::BitBtnImportacaoMercadoria},
    {"Diversos", "BitBtnMais1", nullptr, "list-add", nullptr, 0, nullptr, &TFormImagens::BitBtnMais1},
    {"Diversos", "BitBtnMais2", nullptr, "zoom-in", nullptr, 0, nullptr, &TFormImagens::BitBtnMais2},
    {"Diversos", "BitBtnMenos1", nullptr, "list-remove", nullptr, 0, nullptr, &TFormImagens::BitBtnMenos1},
    {"Diversos", "BitBtnMenos2", nullptr, "zoom-out", nullptr, 0, nullptr, &TFormImagens::BitBtnMenos2},
    {"Diversos", "BitBtnProcessar", nullptr, "system-run", nullptr, 0, nullptr,
     &TFormImagens::BitBtnProcessar},
    {"Diversos", "BitBtnRegua", "Régua", "format-indent-more", nullptr, 0, nullptr,
     &TFormImagens::BitBtnRegua},
    {"Diversos", "BitBtnPrimeiro", nullptr, "go-first", nullptr, 0, nullptr, &TFormImagens::BitBtnPrimeiro},
    {"Diversos", "BitBtnUltimo", "Último", "go-last", nullptr, 0, nullptr, &TFormImagens::BitBtnUltimo},
    {"Diversos", "BitBtnCamera", "Câmera", "camera-photo", nullptr, 0, nullptr, &TFormImagens::BitBtnCamera},
    {"Diversos", "BitBtnGrade", nullptr, "x-office-spreadsheet-template", nullptr, 0, nullptr,
     &TFormImagens::BitBtnGrade},
    {"Diversos", "BitBtnBoleto", nullptr, "x-office-document-template", nullptr, 0, nullptr,
     &TFormImagens::BitBtnBoleto},
    {"Diversos", "BitBtnAjuste", nullptr, "preferences-other", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAjuste},
    {"Diversos", "BitBtnImpostos", nullptr, "x-office-presentation", nullptr, 0, nullptr,
     &TFormImagens::BitBtnImpostos},
    {"Diversos", "BitBtnImportAgendamento", "Imp. Agen", "appointment-new", nullptr, 0, nullptr,
     &TFormImagens::BitBtnImportAgendamento},
    {"Diversos", "BitBtnAnunciar", nullptr, "audio-speakers", nullptr, 0, nullptr,
     &TFormImagens::BitBtnAnunciar},
};

// A picture of the repository: its component name, the form's member and how it is drawn.
struct TImagemRepositorio
{
    const char *nome;
    QLabel *TFormImagens::*membro;
    // A plain function pointer, so the table's lambdas may capture nothing. The picture is drawn
    // when this is called, not when the table is set up.
    QPixmap (*desenha)();
};

const TImagemRepositorio kImagens[] = {
    {"Notificacao1", &TFormImagens::Notificacao1,
     [] { return figura(QStringLiteral("software-update-urgent"), true); }},
    {"Notificacao0", &TFormImagens::Notificacao0,
     [] { return figura(QStringLiteral("preferences-system-notifications"), false); }},
    {"ImageAtualiza1", &TFormImagens::ImageAtualiza1,
     [] { return figura(QStringLiteral("software-update-available"), true); }},
    {"ImageAtualiza0", &TFormImagens::ImageAtualiza0,
     [] { return figura(QStringLiteral("software-update-available"), false); }},
    {"ImageLogoTavilStore", &TFormImagens::ImageLogoTavilStore,
     [] { return logo(QStringLiteral("TavilStore"), QColor(0x1f5f9e)); }},
    {"ImageLogoTavilCfe", &TFormImagens::ImageLogoTavilCfe,
     [] { return logo(QStringLiteral("TavilCfe"), QColor(0x2e7d32)); }},
    {"ImageLogoFiscor", &TFormImagens::ImageLogoFiscor,
     [] { return logo(QStringLiteral("Fiscor"), QColor(0x8e3b12)); }},
    {"ImageLogoFabricante", &TFormImagens::ImageLogoFabricante,
     [] { return logo(QStringLiteral("Quenbar"), QColor(0x37474f)); }},
    {"CantoBrowsePadrao", &TFormImagens::CantoBrowsePadrao, [] { return cantoBrowse(); }},
};

// The theme icon takes precedence, and the browser mark is used only when `tema` is null. Either
// way the returned icon is not drawn yet.
QIcon glifoDe(const TGlifoRepositorio &g)
{
    return g.tema ? TFormImagens::IconeTema(QString::fromLatin1(g.tema))
                  : glifoNavegador(QString::fromLatin1(g.iniciais), QColor(QRgb(g.cor)));
}

} // namespace

TFormImagens::TFormImagens(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormImagens"));
    // Created first because imagem adds its labels through layout().
    auto *raiz = new QVBoxLayout(this);
    CategoryPanelGroup = new QToolBox(this);
    CategoryPanelGroup->setObjectName(QStringLiteral("CategoryPanelGroup"));
    raiz->addWidget(CategoryPanelGroup);
    QWidget *p = nullptr;
    const char *grupo = nullptr;
    for (const TGlifoRepositorio &g : kGlifos) {
        // The first entry always opens a page, as `grupo` is still null. The texts are compared,
        // not the pointers, since equal literals need not share an address.
        if (!grupo || qstrcmp(grupo, g.painel) != 0) {
            grupo = g.painel;
            // The page and its grid must exist before botao runs for the group. The page is a
            // child of the tool box, and so is freed together with the form.
            p = new QWidget(CategoryPanelGroup);
            new QGridLayout(p);
            CategoryPanelGroup->addItem(p, QString::fromUtf8(g.painel));
        }
        this->*g.membro = botao(p, g.nome, g.legenda ? QString::fromUtf8(g.legenda) : QString(), glifoDe(g),
                                g.dica ? QString::fromUtf8(g.dica) : QString());
    }
    // Unlike the glyphs, these pictures are drawn at once, so building the form pays for all of
    // them.
    for (const TImagemRepositorio &i : kImagens)
        this->*i.membro = imagem(i.nome, i.desenha());
}

QIcon TFormImagens::Glifo(const QString &nomeBotao) const
{
    // The search goes down through the tool box's pages, where the buttons live. An unknown name
    // gives a null icon.
    const auto *b = findChild<QPushButton *>(nomeBotao);
    return b ? b->icon() : QIcon();
}

QPixmap TFormImagens::Imagem(const QString &nomeImagem) const
{
    // An unknown name gives a null pixmap, which the caller cannot tell from a picture whose theme
    // icon was missing.
    const auto *l = findChild<QLabel *>(nomeImagem);
    return l ? l->pixmap() : QPixmap();
}

QPixmap TFormImagens::getImgNavegador(const QString &ANavegador) const
{
    // The fallback for any program name not matched below, including an empty one. The comparison
    // is case-sensitive, so "chrome.exe" gets the Chrome mark but "Chrome.exe" gets this one.
    const QPushButton *origem = BitBtnIExplore1;
    if (ANavegador == QLatin1String("chrome.exe"))
        origem = BitBtnChrome1;
    else if (ANavegador == QLatin1String("msedge.exe"))
        origem = BitBtnEdge1;
    else if (ANavegador == QLatin1String("firefox.exe"))
        origem = BitBtnFirefox1;
    else if (ANavegador == QLatin1String("Launcher.exe"))
        origem = BitBtnOpera1;
    return origem->icon().pixmap(kTamanhoGlifo, kTamanhoGlifo);
}

void CopiaGlifo(const QPushButton *origem, QPushButton *destino)
{
    // Does nothing when either button is null. Only the icon is passed on; the target keeps its
    // own icon size, caption and hint.
    if (origem && destino)
        destino->setIcon(origem->icon());
}

bool CopiaGlifos(const QList<QPair<QPushButton *, QString>> &destinos)
{
    // A complete repository form is built for this one call and destroyed on return. The copied
    // icons outlive it because QIcon shares its engine by reference count.
    TFormImagens imagens;
    bool todos = true;
    for (const auto &[destino, nome] : destinos) {
        const auto *origem = imagens.findChild<QPushButton *>(nome);
        if (!origem) {
            // A name that is not found makes the answer false but does not stop the loop, so the
            // remaining buttons still get their glyphs. A null target with a known name is skipped
            // without changing the answer, and an empty list gives true.
            todos = false;
            continue;
        }
        CopiaGlifo(origem, destino);
    }
    return todos;
}

// Starts empty; ImagemCanto writes here the name of the picture it hands out.
QString RecursoImagemCanto;

namespace {

// What the repository holds, by component name (the first of a name in the tables above): each glyph and
// each picture made the first time it is wanted with the icon folder in use, and kept for the run, so the
// windows that take a glyph or a picture build no repository form (a hundred buttons) and a window of a few
// buttons makes a few glyphs.
struct RepositorioLido
{
    QHash<QString, QIcon> glifos;
    // Held as QImage, which lives in ordinary memory, while a QPixmap is tied to the running GUI
    // application. The corner functions below convert to a pixmap at each call.
    QHash<QString, QImage> imagens;
};

RepositorioLido &repositorioLido()
{
    // kept to the end of the process, past the application object
    static auto *const lidos = new QHash<QString, RepositorioLido>;
    // Creates an empty entry the first time a folder is seen. The reference should be used at once
    // and not kept, because adding another folder's entry may move the stored ones; making a glyph
    // or a picture does not touch this table, so the callers below may hold it meanwhile.
    return (*lidos)[TFormImagens::PastaIcones()];
}

} // namespace

QIcon GlifoRepositorio(const QString &nomeBotao)
{
    RepositorioLido &lido = repositorioLido();
    const auto feito = lido.glifos.constFind(nomeBotao);
    if (feito != lido.glifos.cend())
        return *feito;
    // Reached only when the name is not cached yet. The match is exact, including case. An unknown
    // name gives a null icon and is not remembered, so asking again goes through the table again.
    for (const TGlifoRepositorio &g : kGlifos)
        if (nomeBotao == QLatin1String(g.nome))
            return *lido.glifos.insert(nomeBotao, glifoDe(g));
    return {};
}

QImage CarregaPngRecurso(const QString &nome)
{
    RepositorioLido &lido = repositorioLido();
    const auto feita = lido.imagens.constFind(nome);
    if (feita != lido.imagens.cend())
        return *feita;
    // The picture is drawn as a pixmap and then converted, so the first request for a name needs
    // the GUI application to exist. An empty result from a missing theme icon is cached like any
    // other, while an unknown name is not.
    for (const TImagemRepositorio &i : kImagens)
        if (nome == QLatin1String(i.nome))
            return *lido.imagens.insert(nome, i.desenha().toImage());
    return {};
}

QPixmap ImagemCanto()
{
    // The name is recorded before loading, and it is set again on every call, overwriting any
    // other value put there.
    RecursoImagemCanto = QStringLiteral("ImageLogoTavilStore");
    return QPixmap::fromImage(CarregaPngRecurso(RecursoImagemCanto));
}

QPixmap ImagemCantoBrowse()
{
    return QPixmap::fromImage(CarregaPngRecurso(QStringLiteral("CantoBrowsePadrao")));
}

} // namespace tavil::shared
