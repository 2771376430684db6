#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolBox;

namespace tavil::shared {

// The image repository of the forms: one hidden form, never shown, whose buttons carry the glyphs and
// whose labels carry the pictures that other forms copy by component name. A form creates it, copies the
// glyphs it needs onto its own buttons and frees it at once.
//
// The glyphs are the full-colour (legacy) PNG icons of the Adwaita icon theme (Debian package
// adwaita-icon-theme, CC-BY-SA 3.0 / LGPL-3), read from the theme's folder. The browser glyphs are the
// theme's web-browser icon marked with the browser's initial; the logos are drawn here.
class TFormImagens : public QWidget
{
    Q_OBJECT
public:
    explicit TFormImagens(QWidget *parent = nullptr);

    // The groups, by their captions: "Impressão", "Cadastro", "Internet", "Arquivo", "Diversos".
    QToolBox *CategoryPanelGroup;

    // "Impressão"
    QPushButton *BitBtnImprimir, *BitBtnPDF, *BitBtnVisualizar;
    // "Cadastro"
    QPushButton *BitBtnAnterior, *BitBtnProximo, *BitBtnIncluir, *BitBtnAlterar, *BitBtnExcluir, *BitBtnOK,
        *BitBtnCancelar, *BitBtnPermissoes, *BitBtnAtualizar, *BitBtnAplicar, *BitBtnProcurar, *BitBtnClonar,
        *BitBtnHistorico, *BitBtnRestaurarPadrao, *bitbtnLimpar, *BitBtnCliente, *BitBtnFornecedor,
        *BitBtnCadastroImportar, *BitBtnFicha, *BitBtnCadastroExportar, *bitbtnClienteService;
    // "Internet"
    QPushButton *BitBtnXML, *BitBtnInternet, *BitBtnMapas, *BitBtnEmail, *BitBtnCertificado,
        *BitBtnInformacao, *BitBtnFavorito, *BitBtnChrome1, *BitBtnIExplore1, *BitBtnFirefox1, *BitBtnEdge1,
        *BitBtnOpera1, *bitbtnWhats;
    // "Arquivo"
    QPushButton *BitBtnAbrir;
    // "Diversos"
    QPushButton *bitbtnBalanca, *BitBtnConfigurar, *BitBtnMarcaTodas, *BitBtnDesmarcaTodas,
        *BitBtnCalculadora, *BitBtnFiltro, *BitBtnExcecao, *BitBtnAliquota, *BitBtnFrete, *BitBtnVinculo,
        *BitBtnMensagem, *BitBtnAdiar, *BitBtnDesvincular, *BitBtnEntrega, *BitBtnImportacaoMercadoria,
        *BitBtnMais1, *BitBtnMais2, *BitBtnMenos1, *BitBtnMenos2, *BitBtnProcessar, *BitBtnRegua,
        *BitBtnPrimeiro, *BitBtnUltimo, *BitBtnCamera, *BitBtnGrade, *BitBtnBoleto, *BitBtnAjuste,
        *BitBtnImpostos, *BitBtnImportAgendamento, *BitBtnAnunciar;

    // Pictures: the notification icon with and without news, the update icon on and off, and the logos of
    // the editions and of the maker.
    QLabel *Notificacao1, *Notificacao0, *ImageAtualiza1, *ImageAtualiza0;
    QLabel *ImageLogoTavilStore, *ImageLogoTavilCfe, *ImageLogoFiscor, *ImageLogoFabricante;
    // The corner picture of the browse windows (a help mark: the windows offer their module's help on it).
    QLabel *CantoBrowsePadrao;

    // The glyph of a button of the repository by its component name (a null icon for an unknown name).
    QIcon Glifo(const QString &nomeBotao) const;
    // The picture of an image of the repository by its component name (null for an unknown name).
    QPixmap Imagem(const QString &nomeImagem) const;

    // The glyph of the web browser whose executable name is given (exact comparison): "chrome.exe",
    // "msedge.exe", "firefox.exe", "Launcher.exe" (Opera); any other name gets the Internet Explorer one.
    QPixmap getImgNavegador(const QString &ANavegador) const;

    // An icon of the theme by its name ("list-add"); a null icon when the theme lacks it.
    static QIcon IconeTema(const QString &nome);
    // The folder of the icon theme (default /usr/share/icons/Adwaita; the environment variable
    // TAVIL_ICONES replaces it).
    static QString PastaIcones();

private:
    QPushButton *botao(QWidget *painel, const char *nome, const QString &legenda, const QIcon &glifo,
                       const QString &dica = QString());
    QLabel *imagem(const char *nome, const QPixmap &figura);
};

// The glyph of a button of the repository by its component name (null for an unknown one).
QIcon GlifoRepositorio(const QString &nomeBotao);

// A new picture of the program's own by its name (the repository's pictures above); null for an unknown
// name.
QImage CarregaPngRecurso(const QString &nome);

// The name of the main window's corner picture, set by ImagemCanto.
extern QString RecursoImagemCanto;

// The picture in the back office's main window corner: one fixed picture (the edition's logo).
QPixmap ImagemCanto();

// The corner picture of the browse windows, shown in their ImageTavil: the picture "CantoBrowsePadrao".
QPixmap ImagemCantoBrowse();

// Copies the glyph of one button to another.
void CopiaGlifo(const QPushButton *origem, QPushButton *destino);

// Creates the repository, copies the glyphs of the named buttons onto the given buttons and frees it
// (also when a name is unknown: that button keeps its glyph). False when a name was unknown.
bool CopiaGlifos(const QList<QPair<QPushButton *, QString>> &destinos);

} // namespace tavil::shared
