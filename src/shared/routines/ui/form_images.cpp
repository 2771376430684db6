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

constexpr int kTamanhoGlifo = 24;

// An icon made when it is first drawn or asked for a picture, not when it is created: a program builds its
// buttons' glyphs at start and shows few of them before its first window. Once made, the icon is the one
// its maker gives.
class IconeAdiado : public QIconEngine
{
public:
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
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconeAdiado"); }
    QIconEngine *clone() const override { return new IconeAdiado(*this); }

private:
    const QIcon &feito()
    {
        if (!m_feito)
            m_feito.emplace(m_faz());
        return *m_feito;
    }

    std::function<QIcon()> m_faz;
    std::optional<QIcon> m_feito;
};

// The theme's web-browser icon with the browser's initials in a badge at its lower right.
QIcon desenhaGlifoNavegador(const QIcon &base, const QString &iniciais, const QColor &cor)
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48}) {
        QPixmap pm = base.pixmap(lado, lado);
        if (pm.isNull()) {
            pm = QPixmap(lado, lado);
            pm.fill(Qt::transparent);
        }
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF selo(lado * 0.40, lado * 0.40, lado * 0.60, lado * 0.60);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawEllipse(selo);
        QFont fonte;
        fonte.setBold(true);
        fonte.setPixelSize(qMax(6, int(lado * (iniciais.size() > 1 ? 0.26 : 0.38))));
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(selo, Qt::AlignCenter, iniciais);
        p.end();
        icone.addPixmap(pm);
    }
    return icone;
}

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
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(0, 0, 160, 48), 10, 10);
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(22);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 160, 48), Qt::AlignCenter, nome);
    return pm;
}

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
    p.setBrush(QColor(0x1f5f9e));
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
    const QString env = qEnvironmentVariable("TAVIL_ICONES");
    return env.isEmpty() ? QStringLiteral("/usr/share/icons/Adwaita") : env;
}

QIcon TFormImagens::IconeTema(const QString &nome)
{
    // Each icon is looked for in the theme's folders once per process (a repository is built by every form
    // that takes its glyphs). Kept to the end of the process, past the application object.
    static auto *const feitos = new QHash<QString, QIcon>;
    const QString chave = PastaIcones() + QLatin1Char('|') + nome;
    const auto feito = feitos->constFind(chave);
    if (feito != feitos->cend())
        return *feito;
    QList<QPair<QString, QSize>> arquivos;
    const QDir pasta(PastaIcones());
    for (int size : {16, 22, 24, 32, 48, 64}) {
        for (const char *contexto : {"legacy", "places", "mimetypes", "devices", "status"}) {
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
        for (const auto &[arquivo, tamanho] : arquivos)
            lido.addFile(arquivo, tamanho);
        return lido;
    }));
    feitos->insert(chave, icon);
    return icon;
}

QPushButton *TFormImagens::botao(QWidget *painel, const char *nome, const QString &legenda,
                                 const QIcon &glifo, const QString &dica)
{
    auto *b = new QPushButton(legenda.isEmpty() ? QString::fromLatin1(nome).mid(6) : legenda, painel);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(glifo);
    b->setIconSize(QSize(kTamanhoGlifo, kTamanhoGlifo));
    b->setToolTip(dica);
    auto *grade = static_cast<QGridLayout *>(painel->layout());
    const int n = grade->count();
    grade->addWidget(b, n / 4, n % 4);
    return b;
}

QLabel *TFormImagens::imagem(const char *nome, const QPixmap &figura)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(figura);
    layout()->addWidget(l);
    return l;
}

TFormImagens::TFormImagens(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormImagens"));
    auto *raiz = new QVBoxLayout(this);
    CategoryPanelGroup = new QToolBox(this);
    CategoryPanelGroup->setObjectName(QStringLiteral("CategoryPanelGroup"));
    raiz->addWidget(CategoryPanelGroup);
    auto painel = [this](const QString &legenda) {
        auto *p = new QWidget(CategoryPanelGroup);
        new QGridLayout(p);
        CategoryPanelGroup->addItem(p, legenda);
        return p;
    };
    auto t = [](const char *nome) { return IconeTema(QString::fromLatin1(nome)); };
    const QString semLegenda;

    QWidget *p = painel(QStringLiteral("Impressão"));
    BitBtnImprimir = botao(p, "BitBtnImprimir", semLegenda, t("document-print"));
    BitBtnPDF = botao(p, "BitBtnPDF", QStringLiteral("PDF"), t("x-office-document"));
    BitBtnVisualizar = botao(p, "BitBtnVisualizar", semLegenda, t("document-print-preview"));

    p = painel(QStringLiteral("Cadastro"));
    BitBtnAnterior = botao(p, "BitBtnAnterior", semLegenda, t("go-previous"),
                           QStringLiteral("Gravar e voltar ao cadastro anterior"));
    BitBtnProximo = botao(p, "BitBtnProximo", QStringLiteral("Próximo"), t("go-next"),
                          QStringLiteral("Gravar e mover para o próximo cadastro"));
    BitBtnIncluir = botao(p, "BitBtnIncluir", semLegenda, t("list-add"));
    BitBtnAlterar = botao(p, "BitBtnAlterar", semLegenda, t("document-properties"));
    BitBtnExcluir = botao(p, "BitBtnExcluir", semLegenda, t("edit-delete"));
    BitBtnOK = botao(p, "BitBtnOK", QStringLiteral("OK/Gravar"), t("document-save"));
    BitBtnCancelar = botao(p, "BitBtnCancelar", semLegenda, t("process-stop"));
    BitBtnPermissoes = botao(p, "BitBtnPermissoes", QStringLiteral("Permissões"), t("changes-allow"));
    BitBtnAtualizar = botao(p, "BitBtnAtualizar", semLegenda, t("view-refresh"));
    BitBtnAplicar = botao(p, "BitBtnAplicar", semLegenda, t("emblem-default"));
    BitBtnProcurar = botao(p, "BitBtnProcurar", semLegenda, t("edit-find"));
    BitBtnClonar = botao(p, "BitBtnClonar", semLegenda, t("edit-copy"));
    BitBtnHistorico = botao(p, "BitBtnHistorico", QStringLiteral("Histórico"), t("document-open-recent"));
    BitBtnRestaurarPadrao =
        botao(p, "BitBtnRestaurarPadrao", QStringLiteral("Restaurar"), t("document-revert"));
    bitbtnLimpar = botao(p, "bitbtnLimpar", semLegenda, t("edit-clear"));
    BitBtnCliente = botao(p, "BitBtnCliente", semLegenda, t("user-info"));
    BitBtnFornecedor = botao(p, "BitBtnFornecedor", semLegenda, t("system-users"));
    BitBtnCadastroImportar =
        botao(p, "BitBtnCadastroImportar", QStringLiteral("Importar"), t("document-open"));
    BitBtnFicha = botao(p, "BitBtnFicha", semLegenda, t("x-office-address-book"));
    BitBtnCadastroExportar =
        botao(p, "BitBtnCadastroExportar", QStringLiteral("Exportar"), t("document-save-as"));
    bitbtnClienteService = botao(p, "bitbtnClienteService", QStringLiteral("Cliente"), t("user-available"));

    p = painel(QStringLiteral("Internet"));
    BitBtnXML = botao(p, "BitBtnXML", QStringLiteral("XML"), t("text-html"));
    BitBtnInternet = botao(p, "BitBtnInternet", semLegenda, t("applications-internet"));
    BitBtnMapas = botao(p, "BitBtnMapas", semLegenda, t("mark-location"));
    BitBtnEmail = botao(p, "BitBtnEmail", semLegenda, t("mail-message-new"));
    BitBtnCertificado = botao(p, "BitBtnCertificado", semLegenda, t("application-certificate"));
    BitBtnInformacao = botao(p, "BitBtnInformacao", QStringLiteral("Informação"), t("dialog-information"));
    BitBtnFavorito = botao(p, "BitBtnFavorito", semLegenda, t("starred"));
    BitBtnChrome1 = botao(p, "BitBtnChrome1", QStringLiteral("Chrome"),
                          glifoNavegador(QStringLiteral("C"), QColor(0x1a73e8)));
    BitBtnIExplore1 = botao(p, "BitBtnIExplore1", QStringLiteral("IExplore"),
                            glifoNavegador(QStringLiteral("IE"), QColor(0x1e6fc8)));
    BitBtnFirefox1 = botao(p, "BitBtnFirefox1", QStringLiteral("Firefox"),
                           glifoNavegador(QStringLiteral("F"), QColor(0xe66000)));
    BitBtnEdge1 = botao(p, "BitBtnEdge1", QStringLiteral("Edge"),
                        glifoNavegador(QStringLiteral("E"), QColor(0x0f8a6e)));
    BitBtnOpera1 = botao(p, "BitBtnOpera1", QStringLiteral("Opera"),
                         glifoNavegador(QStringLiteral("O"), QColor(0xcc0f16)));
    bitbtnWhats = botao(p, "bitbtnWhats", QStringLiteral("WhatsApp"), t("call-start"));

    p = painel(QStringLiteral("Arquivo"));
    BitBtnAbrir = botao(p, "BitBtnAbrir", QStringLiteral("Abrir Pasta"), t("folder-open"));

    p = painel(QStringLiteral("Diversos"));
    bitbtnBalanca = botao(p, "bitbtnBalanca", QStringLiteral("Balança"), t("input-dialpad"),
                          QStringLiteral("Criar código para produto pesado"));
    BitBtnConfigurar = botao(p, "BitBtnConfigurar", semLegenda, t("preferences-system"));
    BitBtnMarcaTodas = botao(p, "BitBtnMarcaTodas", QStringLiteral("Marcar"), t("edit-select-all"));
    BitBtnDesmarcaTodas = botao(p, "BitBtnDesmarcaTodas", QStringLiteral("Desmarcar"), t("edit-clear-all"));
    BitBtnCalculadora = botao(p, "BitBtnCalculadora", semLegenda, t("accessories-calculator"));
    BitBtnFiltro = botao(p, "BitBtnFiltro", semLegenda, t("edit-find-replace"));
    BitBtnExcecao = botao(p, "BitBtnExcecao", semLegenda, t("dialog-warning"));
    BitBtnAliquota = botao(p, "BitBtnAliquota", semLegenda, t("x-office-spreadsheet"));
    BitBtnFrete = botao(p, "BitBtnFrete", semLegenda, t("mail-send"));
    BitBtnVinculo = botao(p, "BitBtnVinculo", semLegenda, t("insert-link"));
    BitBtnMensagem = botao(p, "BitBtnMensagem", semLegenda, t("mail-unread"));
    BitBtnAdiar = botao(p, "BitBtnAdiar", semLegenda, t("appointment-soon"));
    BitBtnDesvincular = botao(p, "BitBtnDesvincular", semLegenda, t("edit-cut"));
    BitBtnEntrega = botao(p, "BitBtnEntrega", semLegenda, t("mail-forward"));
    BitBtnImportacaoMercadoria =
        botao(p, "BitBtnImportacaoMercadoria", QStringLiteral("Importação"), t("emblem-package"));
    BitBtnMais1 = botao(p, "BitBtnMais1", semLegenda, t("list-add"));
    BitBtnMais2 = botao(p, "BitBtnMais2", semLegenda, t("zoom-in"));
    BitBtnMenos1 = botao(p, "BitBtnMenos1", semLegenda, t("list-remove"));
    BitBtnMenos2 = botao(p, "BitBtnMenos2", semLegenda, t("zoom-out"));
    BitBtnProcessar = botao(p, "BitBtnProcessar", semLegenda, t("system-run"));
    BitBtnRegua = botao(p, "BitBtnRegua", QStringLiteral("Régua"), t("format-indent-more"));
    BitBtnPrimeiro = botao(p, "BitBtnPrimeiro", semLegenda, t("go-first"));
    BitBtnUltimo = botao(p, "BitBtnUltimo", QStringLiteral("Último"), t("go-last"));
    BitBtnCamera = botao(p, "BitBtnCamera", QStringLiteral("Câmera"), t("camera-photo"));
    BitBtnGrade = botao(p, "BitBtnGrade", semLegenda, t("x-office-spreadsheet-template"));
    BitBtnBoleto = botao(p, "BitBtnBoleto", semLegenda, t("x-office-document-template"));
    BitBtnAjuste = botao(p, "BitBtnAjuste", semLegenda, t("preferences-other"));
    BitBtnImpostos = botao(p, "BitBtnImpostos", semLegenda, t("x-office-presentation"));
    BitBtnImportAgendamento =
        botao(p, "BitBtnImportAgendamento", QStringLiteral("Imp. Agen"), t("appointment-new"));
    BitBtnAnunciar = botao(p, "BitBtnAnunciar", semLegenda, t("audio-speakers"));

    Notificacao1 = imagem("Notificacao1", figura(QStringLiteral("software-update-urgent"), true));
    Notificacao0 = imagem("Notificacao0", figura(QStringLiteral("preferences-system-notifications"), false));
    ImageAtualiza1 = imagem("ImageAtualiza1", figura(QStringLiteral("software-update-available"), true));
    ImageAtualiza0 = imagem("ImageAtualiza0", figura(QStringLiteral("software-update-available"), false));
    ImageLogoTavilStore = imagem("ImageLogoTavilStore", logo(QStringLiteral("TavilStore"), QColor(0x1f5f9e)));
    ImageLogoTavilCfe = imagem("ImageLogoTavilCfe", logo(QStringLiteral("TavilCfe"), QColor(0x2e7d32)));
    ImageLogoFiscor = imagem("ImageLogoFiscor", logo(QStringLiteral("Fiscor"), QColor(0x8e3b12)));
    ImageLogoFabricante = imagem("ImageLogoFabricante", logo(QStringLiteral("Quenbar"), QColor(0x37474f)));
    CantoBrowsePadrao = imagem("CantoBrowsePadrao", cantoBrowse());
}

QIcon TFormImagens::Glifo(const QString &nomeBotao) const
{
    const auto *b = findChild<QPushButton *>(nomeBotao);
    return b ? b->icon() : QIcon();
}

QPixmap TFormImagens::Imagem(const QString &nomeImagem) const
{
    const auto *l = findChild<QLabel *>(nomeImagem);
    return l ? l->pixmap() : QPixmap();
}

QPixmap TFormImagens::getImgNavegador(const QString &ANavegador) const
{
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
    if (origem && destino)
        destino->setIcon(origem->icon());
}

bool CopiaGlifos(const QList<QPair<QPushButton *, QString>> &destinos)
{
    TFormImagens imagens;
    bool todos = true;
    for (const auto &[destino, nome] : destinos) {
        const auto *origem = imagens.findChild<QPushButton *>(nome);
        if (!origem) {
            todos = false;
            continue;
        }
        CopiaGlifo(origem, destino);
    }
    return todos;
}

QString RecursoImagemCanto;

namespace {

// What the repository holds, by component name (the first of a name, as findChild finds it): made from one
// repository the first time a glyph or a picture is wanted with the icon folder in use, and kept for the
// run, so the windows that take a glyph or a picture do not each build the repository (a hundred buttons).
struct RepositorioLido
{
    QHash<QString, QIcon> glifos;
    QHash<QString, QImage> imagens;
};

const RepositorioLido &repositorioLido()
{
    // kept to the end of the process, past the application object
    static auto *const lidos = new QHash<QString, RepositorioLido>;
    const QString pasta = TFormImagens::PastaIcones();
    auto lido = lidos->find(pasta);
    if (lido != lidos->end())
        return *lido;
    RepositorioLido r;
    const TFormImagens imagens;
    for (const QPushButton *b : imagens.findChildren<QPushButton *>())
        if (!r.glifos.contains(b->objectName()))
            r.glifos.insert(b->objectName(), b->icon());
    for (const QLabel *l : imagens.findChildren<QLabel *>())
        if (!l->objectName().isEmpty() && !r.imagens.contains(l->objectName()))
            r.imagens.insert(l->objectName(), imagens.Imagem(l->objectName()).toImage());
    return *lidos->insert(pasta, std::move(r));
}

} // namespace

QIcon GlifoRepositorio(const QString &nomeBotao)
{
    return repositorioLido().glifos.value(nomeBotao);
}

QImage CarregaPngRecurso(const QString &nome)
{
    return repositorioLido().imagens.value(nome);
}

QPixmap ImagemCanto()
{
    RecursoImagemCanto = QStringLiteral("ImageLogoTavilStore");
    return QPixmap::fromImage(CarregaPngRecurso(RecursoImagemCanto));
}

QPixmap ImagemCantoBrowse()
{
    return QPixmap::fromImage(CarregaPngRecurso(QStringLiteral("CantoBrowsePadrao")));
}

} // namespace tavil::shared
