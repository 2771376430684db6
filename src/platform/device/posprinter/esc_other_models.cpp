// The models with command sets of their own: Bematech, Elgin, Daruma and Epson's ESC/P dot-matrix set.
#include "platform/device/posprinter/pos_models.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

std::unique_ptr<TFscPosPrinterClass> CriarModelo(TFscPosPrinterModelo modelo, TFscPosPrinter *owner)
{
    using M = TFscPosPrinterModelo;
    switch (modelo) {
    case M::ppEscPosEpson:
        return std::make_unique<TFscEscPosEpson>(owner);
    case M::ppEscBematech:
        return std::make_unique<TFscEscBematech>(owner);
    case M::ppEscDaruma:
        return std::make_unique<TFscEscDaruma>(owner);
    case M::ppEscVox:
        return std::make_unique<TFscEscElgin>(owner);
    case M::ppEscDiebold:
        return std::make_unique<TFscEscDiebold>(owner);
    case M::ppEscEpsonP2:
        return std::make_unique<TFscEscEpsonP2>(owner);
    case M::ppCustomPos:
        return std::make_unique<TFscEscCustomPos>(owner);
    case M::ppEscPosStar:
        return std::make_unique<TFscEscPosStar>(owner);
    case M::ppEscZJiang:
        return std::make_unique<TFscEscZJiang>(owner);
    case M::ppEscGPrinter:
        return std::make_unique<TFscEscGPrinter>(owner);
    case M::ppEscDatecs:
        return std::make_unique<TFscEscDatecs>(owner);
    case M::ppEscSunmi:
        return std::make_unique<TFscEscSunmi>(owner);
    default: {
        auto texto = std::make_unique<TFscPosPrinterClass>(owner);
        texto->RazaoColunaFonte.Condensada = 1.0;
        texto->RazaoColunaFonte.Expandida = 1.0;
        return texto;
    }
    }
}

// Bematech

TFscEscBematech::TFscEscBematech(TFscPosPrinter *owner) : TFscPosPrinterClass(owner)
{
    ModeloStr = QStringLiteral("EscBematech");
    Cmd.Zera = Hex("1B 40");
    Cmd.PuloDeLinha = Hex("0A");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    Cmd.LigaNegrito = Hex("1B 45");
    Cmd.DesligaNegrito = Hex("1B 46");
    Cmd.LigaExpandido = Hex("1B 57 01");
    Cmd.DesligaExpandido = Hex("1B 57 00");
    Cmd.LigaAlturaDupla = Hex("1B 64 01");
    Cmd.DesligaAlturaDupla = Hex("1B 64 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
    Cmd.LigaCondensado = Hex("1B 0F");
    Cmd.DesligaCondensado = Hex("1B 48");
    Cmd.AlinhadoEsquerda = Hex("1B 61 00");
    Cmd.AlinhadoCentro = Hex("1B 61 01");
    Cmd.AlinhadoDireita = Hex("1B 61 02");
    Cmd.CorteTotal = Hex("1B 77");
    Cmd.CorteParcial = Hex("1B 6D");
    Cmd.FonteNormal = Hex("1B 21 00 1B 48 1B 35");
    Cmd.FonteA = Hex("1B 48");
    Cmd.FonteB = Hex("1B 0F");
    Cmd.Beep = Hex("1B 28 41 04 00 01 02 01 00");
    TagsNaoSuportadas = {"<msi>", "<code128c>", "<mp>"};
}

QByteArray TFscEscBematech::ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo)
{
    return MontarCodBarrasSemSubtipo(PosPrinter->ConfigBarras, tag, codigo);
}

QByteArray TFscEscBematech::ComandoQrCode(const QByteArray &codigo)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    return Hex("1D 6B 51") + char(q.ErrorLevel()) + char(q.LarguraModulo() * 2) + Hex("00 01") +
           LE16(int(codigo.size())) + codigo;
}

QByteArray TFscEscBematech::ComandoPaginaCodigo(TFscPosPaginaCodigo pagina)
{
    switch (pagina) {
    case TFscPosPaginaCodigo::pc437:
        return Hex("1B 74 03");
    case TFscPosPaginaCodigo::pc850:
        return Hex("1B 74 02");
    case TFscPosPaginaCodigo::pc860:
        return Hex("1B 74 04");
    case TFscPosPaginaCodigo::pcUTF8:
        return Hex("1B 74 08");
    default:
        return QByteArray();
    }
}

QByteArray TFscEscBematech::ComandoGaveta(int numGaveta)
{
    const TFscConfigGaveta &g = PosPrinter->ConfigGaveta;
    const char t = char(std::max(g.TempoON, g.TempoOFF));
    return (numGaveta < 2 ? Hex("1B 76") : Hex("1B 80")) + t;
}

QByteArray TFscEscBematech::ComandoInicializa()
{
    return Hex("1D F9 20 00") + TFscPosPrinterClass::ComandoInicializa();
}

void TFscEscBematech::LerStatus(TFscPosPrinterStatus &status)
{
    using S = TFscPosTipoStatus;
    try {
        const QByteArray b = PosPrinter->TxRx(Hex("1D F8 31"), 5);
        if (b.size() < 2)
            throw EPosPrinterException(QStringLiteral("Leitura Status, retorno inválido"));
        if (bitSet(b, 0, 2))
            status.insert(S::stImprimindo);
        if (bitSet(b, 0, 3))
            status.insert(S::stOffLine);
        if (bitSet(b, 0, 4))
            status.insert(S::stImprimindo);
        if (bitSet(b, 1, 1))
            status.insert(S::stPoucoPapel);
        if (bitSet(b, 1, 2))
            status.insert(S::stSemPapel);
        if (!bitSet(b, 1, 4))
            status.insert(S::stGavetaAberta);
        if (bitSet(b, 1, 5))
            status.insert(S::stSemPapel);
        if (bitSet(b, 1, 6))
            status.insert(S::stErro);
        if (!bitSet(b, 1, 7))
            status.insert(S::stTampaAberta);
    } catch (const std::exception &) {
        status.insert(S::stErroLeitura);
    }
}

QString TFscEscBematech::LerInfo()
{
    Info.clear();
    const QByteArray prefixo = Hex("1D F9 27");
    AdicionarInfo(QStringLiteral("Modelo"), QString::fromLatin1(PosPrinter->TxRx(prefixo + '\0', 10)));
    AdicionarInfo(QStringLiteral("Serial"), QString::fromLatin1(PosPrinter->TxRx(prefixo + '\1', 0)));
    AdicionarInfo(QStringLiteral("Firmware"), QString::fromLatin1(PosPrinter->TxRx(prefixo + '\3', 3)));
    const QByteArray b = PosPrinter->TxRx(Hex("1D F8 31"), 5);
    if (b.size() > 2)
        AdicionarInfoLogica(QStringLiteral("Guilhotina"), !bitSet(b, 2, 2));
    return Info.join(QStringLiteral("\r\n"));
}

QByteArray TFscEscBematech::ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int)
{
    return ComandoImagemPorColunas(*this, raster, width, true);
}

QByteArray TFscEscBematech::ComandoLogo()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    int n;
    if (l.KeyCode2 != 0) {
        bool ok = false;
        n = QStringLiteral("%1%2").arg(QChar(l.KeyCode1)).arg(QChar(l.KeyCode2)).toInt(&ok);
        if (!ok)
            n = 1;
    } else {
        n = KeyCodeNumerico(l.KeyCode1);
    }
    const char m = char((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
    return Hex("1C 70") + char(n) + m;
}

void TFscEscBematech::VerificarKeyCodeBematech()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (!(l.KeyCode1 == 1 && l.KeyCode2 == 0))
        throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray TFscEscBematech::ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height)
{
    VerificarKeyCodeBematech();
    return ComandoGravarLogoLegado(raster, width, height, PosPrinter->ConfigLogo.KeyCode1);
}

QByteArray TFscEscBematech::ComandoApagarLogo()
{
    VerificarKeyCodeBematech();
    return ComandoGravarLogoLegado(QByteArray(1, '\0'), 1, 1, PosPrinter->ConfigLogo.KeyCode1);
}

// Elgin

TFscEscElgin::TFscEscElgin(TFscPosPrinter *owner) : TFscEscBematech(owner)
{
    ModeloStr = QStringLiteral("EscElgin");
}

QByteArray TFscEscElgin::ComandoQrCode(const QByteArray &codigo)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    static const char niveis[] = {'L', 'M', 'Q', 'H'};
    return Hex("1D 6F 00") + char(q.LarguraModulo()) + '\0' + char(q.Tipo()) + Hex("1D 6B 0B") +
           niveis[q.ErrorLevel()] + Hex("41 2C") + codigo + '\0';
}

QByteArray TFscEscElgin::ComandoGaveta(int)
{
    const TFscConfigGaveta &g = PosPrinter->ConfigGaveta;
    return Hex("1B 76 6E") + char(std::max(g.TempoON, g.TempoOFF));
}

void TFscEscElgin::LerStatus(TFscPosPrinterStatus &status)
{
    using S = TFscPosTipoStatus;
    try {
        const QByteArray b = PosPrinter->TxRx(Hex("05"));
        if (b.isEmpty())
            return;
        if (!bitSet(b, 0, 0))
            status.insert(S::stOffLine);
        if (bitSet(b, 0, 1))
            status.insert(S::stSemPapel);
        if (bitSet(b, 0, 2))
            status.insert(S::stGavetaAberta);
        if (!bitSet(b, 0, 3))
            status.insert(S::stTampaAberta);
        if (bitSet(b, 0, 4))
            status.insert(S::stPoucoPapel);
    } catch (const std::exception &) {
        status.insert(S::stErroLeitura);
    }
}

// Daruma

TFscEscDaruma::TFscEscDaruma(TFscPosPrinter *owner) : TFscPosPrinterClass(owner)
{
    ModeloStr = QStringLiteral("EscDaruma");
    RazaoColunaFonte.Condensada = 0.8421;
    Cmd.Zera = Hex("1B 40");
    Cmd.PuloDeLinha = Hex("0A");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    Cmd.FonteNormal = Hex("1B 21 00 12");
    Cmd.FonteA = Hex("14");
    Cmd.FonteB = Hex("1B 0F");
    Cmd.LigaNegrito = Hex("1B 45");
    Cmd.DesligaNegrito = Hex("1B 46");
    Cmd.LigaExpandido = Hex("1B 57 01");
    Cmd.DesligaExpandido = Hex("1B 57 00");
    Cmd.LigaAlturaDupla = Hex("1B 77 01");
    Cmd.DesligaAlturaDupla = Hex("1B 77 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34 01");
    Cmd.DesligaItalico = Hex("1B 34 00");
    Cmd.LigaCondensado = Hex("1B 0F");
    Cmd.DesligaCondensado = Hex("12");
    Cmd.AlinhadoEsquerda = Hex("1B 6A 00");
    Cmd.AlinhadoCentro = Hex("1B 6A 01");
    Cmd.AlinhadoDireita = Hex("1B 6A 02");
    Cmd.CorteTotal = Hex("1B 6D");
    Cmd.CorteParcial = Hex("1B 6D");
    Cmd.Beep = Hex("07");
    TagsNaoSuportadas = {"<code128c>", "<mp>"};
}

QByteArray TFscEscDaruma::ComandoConfiguracao(char digito) const
{
    return Hex("1B C6") + QByteArray(30, 'X') + digito + QByteArray(9, 'X');
}

QByteArray TFscEscDaruma::ComandoInicializa()
{
    QByteArray out = TFscPosPrinterClass::ComandoInicializa();
    if (!FConfigurado)
        out.prepend(ComandoConfiguracao('1'));
    return out;
}

void TFscEscDaruma::Configurar()
{
    FConfigurado = false;
    const device::TFscDevice &d = PosPrinter->Device;
    if (!(d.IsSerialPort() || d.IsTCPPort() || d.IsDLLPort()))
        return;
    LerInfo();
    bool ok = false;
    const int colunas = InfoValue(QStringLiteral("Colunas")).toInt(&ok);
    if (ok)
        PosPrinter->ColunasFonteNormal = colunas;
    const int modelo = InfoValue(QStringLiteral("Modelo")).toInt();
    if (modelo <= 20000) {
        RazaoColunaFonte.Condensada = 0.8421;
        m_digito = '1';
    } else {
        RazaoColunaFonte.Condensada = 0.75;
        m_digito = '0';
    }
    PosPrinter->Device.EnviaString(ComandoConfiguracao(m_digito));
    FConfigurado = true;
}

QByteArray TFscEscDaruma::ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo)
{
    int t;
    if (tag == "<ean13>")
        t = 1;
    else if (tag == "<ean8>")
        t = 2;
    else if (tag == "<std>")
        t = 3;
    else if (tag == "<inter>")
        t = 4;
    else if (tag.startsWith("<code128"))
        t = 5;
    else if (tag == "<code39>")
        t = 6;
    else if (tag == "<code93>")
        t = 7;
    else if (tag == "<upca>")
        t = 8;
    else if (tag == "<codabar>")
        t = 9;
    else if (tag == "<msi>")
        t = 10;
    else if (tag == "<code11>")
        t = 11;
    else
        return codigo;
    const TFscECFConfigBarras &cb = PosPrinter->ConfigBarras;
    const int w = cb.LarguraLinha == 0 ? 2 : std::clamp(cb.LarguraLinha, 2, 5);
    const int h = cb.Altura == 0 ? 50 : std::clamp(cb.Altura, 50, 200);
    return Hex("1B 62") + char(t) + char(w) + char(h) + char(cb.MostrarCodigo ? 1 : 0) + codigo + '\0';
}

QByteArray TFscEscDaruma::ComandoQrCode(const QByteArray &codigo)
{
    TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    int e = q.ErrorLevel();
    if (codigo.size() > 256) {
        if (q.LarguraModulo() < 4)
            q.SetLarguraModulo(4);
        if (e == 0)
            e = 1;
    }
    const int m = q.LarguraModulo();
    const int w = m == 0 ? 5 : m <= 3 ? 3 : m <= 6 ? m : 7;
    static const char niveis[] = {'\0', 'M', 'Q', 'H'};
    return Hex("1B 81") + LE16(int(codigo.size()) + 2) + char(w) + niveis[e] + codigo;
}

QByteArray TFscEscDaruma::ComandoGaveta(int)
{
    return Hex("1B 70");
}

void TFscEscDaruma::LerStatus(TFscPosPrinterStatus &status)
{
    using S = TFscPosTipoStatus;
    try {
        QByteArray b = PosPrinter->TxRx(Hex("05"));
        if (!b.isEmpty()) {
            if (bitSet(b, 0, 0))
                status.insert(S::stImprimindo);
            if (bitSet(b, 0, 3))
                status.insert(S::stErro);
            if (!bitSet(b, 0, 4))
                status.insert(S::stOffLine);
            if (bitSet(b, 0, 5))
                status.insert(S::stSemPapel);
            if (bitSet(b, 0, 7))
                status.insert(S::stTampaAberta);
        }
        b = PosPrinter->TxRx(Hex("1D 05"));
        if (!b.isEmpty()) {
            if (bitSet(b, 0, 0))
                status.insert(S::stPoucoPapel);
            if (bitSet(b, 0, 1))
                status.insert(S::stSemPapel);
            if (bitSet(b, 0, 3))
                status.insert(S::stOffLine);
            if (!bitSet(b, 0, 4))
                status.insert(S::stTampaAberta);
            if (bitSet(b, 0, 6))
                status.insert(S::stErro);
            if (bitSet(b, 0, 7))
                status.insert(S::stGavetaAberta);
        }
    } catch (const std::exception &) {
        status.insert(S::stErroLeitura);
    }
}

QString TFscEscDaruma::LerInfo()
{
    Info.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
    const auto ateCR = [this](const char *cmd) {
        return QString::fromLatin1(PosPrinter->TxRx(Hex(cmd), 13, 0, true).left(13));
    };
    AdicionarInfo(QStringLiteral("Firmware"), ateCR("1B C7"));
    AdicionarInfo(QStringLiteral("Modelo"), ateCR("1B C3"));
    const QString r = QString::fromLatin1(PosPrinter->TxRx(Hex("1B E5"), 13, 0, true));
    AdicionarInfo(QStringLiteral("Guilhotina"), r.mid(8, 1));
    const QString c12 = r.mid(11, 1);
    AdicionarInfo(QStringLiteral("Colunas"), c12 == QLatin1String("2")   ? QStringLiteral("34")
                                             : c12 == QLatin1String("1") ? QStringLiteral("52")
                                                                         : QStringLiteral("48"));
    AdicionarInfo(QStringLiteral("CodPage"), r.mid(39, 1));
    return Info.join(QStringLiteral("\r\n"));
}

QByteArray TFscEscDaruma::ComandoLogo()
{
    return Hex("16 08 16 09");
}

// Epson ESC/P (dot matrix)

TFscEscEpsonP2::TFscEscEpsonP2(TFscPosPrinter *owner) : TFscPosPrinterClass(owner)
{
    ModeloStr = QStringLiteral("EscEpsonP2");
    Cmd.Zera = Hex("1B 40 0F");
    Cmd.PuloDeLinha = Hex("0A");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 30");
    Cmd.LigaNegrito = Hex("1B 47");
    Cmd.DesligaNegrito = Hex("1B 48");
    Cmd.LigaExpandido = Hex("1B 57 31");
    Cmd.DesligaExpandido = Hex("1B 57 30");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
    Cmd.LigaCondensado = Hex("0F");
    Cmd.DesligaCondensado = Hex("12");
    Cmd.FonteNormal = Hex("0F");
    Cmd.FonteA = Hex("12");
    Cmd.FonteB = Hex("0F");
    TagsNaoSuportadas = {"<ean8>",         "<ean13>",
                         "<std>",          "<inter>",
                         "<code11>",       "<code39>",
                         "<code93>",       "<code128>",
                         "<upca>",         "<upce>",
                         "<codabar>",      "<msi>",
                         "<code128a>",     "<code128b>",
                         "<code128c>",     "<qrcode>",
                         "<ad>",           "<ae>",
                         "<ce>",           "<in>",
                         "</in>",          "</corte_parcial>",
                         "</corte_total>", "<logo_imprimir>",
                         "</abre_gaveta>", "<abre_gaveta>",
                         "</beep>",        "<mp>"};
}

} // namespace tavil::platform::posprinter
