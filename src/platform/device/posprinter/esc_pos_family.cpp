// The models built on the Epson ESC/POS command set: what each one changes.
#include "platform/device/posprinter/pos_models.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

namespace {

// Added to TagsNaoSuportadas by the models that also clear the page mode commands. The two belong
// together: a tag left out of this list would reach a model that has no bytes for it.
const QByteArrayList kTagsModoPagina = {"<mp>",          "</mp>",           "</mp_imprimir>", "<mp_direcao>",
                                        "<mp_esquerda>", "<mp_topo>",       "<mp_largura>",   "<mp_altura>",
                                        "<mp_espaco>",   "</mp_configurar>"};

// Reads the two key codes as characters that form one decimal number: '0' and '5' give 5, '1' and
// '2' give 12. ok turns false when they do not form a number, for instance 'A' and '1'.
int doisDigitos(std::uint8_t kc1, std::uint8_t kc2, bool &ok)
{
    return QString(QStringLiteral("%1%2")).arg(QChar(kc1)).arg(QChar(kc2)).toInt(&ok);
}

} // namespace

// Diebold

TFscEscDiebold::TFscEscDiebold(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    // The tag list is assigned, not extended, so the inherited <i> and </i> entries go away, in
    // step with the italic commands set here.
    ModeloStr = QStringLiteral("EscDiebold");
    // Unlike the inherited GS ! 00, ESC ! 00 resets the whole mode byte, bold and underline
    // included.
    Cmd.DesligaExpandido = Hex("1B 21 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
    TagsNaoSuportadas = {"<msi>", "<code128c>"};
}

// Sends Code 128 without the {B selector, and the a, b and c variants as one symbology with
// unpacked text.
QByteArray TFscEscDiebold::ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo)
{
    return MontarCodBarrasSemSubtipo(PosPrinter->ConfigBarras, tag, codigo);
}

QByteArray TFscEscDiebold::ComandoQrCode(const QByteArray &codigo)
{
    // This command takes the place of the model step that QrCodeEpson skips. It tells left
    // alignment ('0') from the other alignments ('1'), so it depends on the current Alinhamento of
    // the printer.
    QByteArray out = Hex("1B 28 6B 03 00 31 42") +
                     (PosPrinter->Alinhamento == TFscPosTipoAlinhamento::alEsquerda ? '0' : '1');
    QByteArray resto = QrCodeEpson(codigo, false);
    // the same four commands with ESC in place of GS: at 0, 8, 16 and the last eight bytes
    for (const qsizetype at : {qsizetype(0), qsizetype(8), qsizetype(16), resto.size() - 8})
        resto[at] = 0x1B;
    return out + resto;
}

// Nothing is asked of the device: the answer is the same with or without a connection.
QString TFscEscDiebold::LerInfo()
{
    Info.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Diebold"));
    return Info.join(QStringLiteral("\r\n"));
}

// The logo number comes from both key codes read as two digits and is capped at 9, so '0' and '5'
// select 5 while '1' and '2' (12) select 9. Codes that are not a number fall back to 0.
QByteArray TFscEscDiebold::ComandoLogo()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    bool ok = false;
    int n = doisDigitos(l.KeyCode1, l.KeyCode2, ok);
    if (!ok)
        n = 0;
    return Hex("1D 30 39") + char(std::min(n, 9));
}

// CustomPos

TFscEscCustomPos::TFscEscCustomPos(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscCustomPos");
    Cmd.CorteTotal = Hex("1B 69");
    Cmd.CorteParcial = Hex("1B 6D");
    // Emptied entries add no bytes where they are joined into longer sequences. Italic needs no
    // command of its own here, because ComandoFonte sends it as a bit of ESC !.
    for (QByteArray *c : {&Cmd.Beep, &Cmd.ImprimePagina, &Cmd.LigaModoPagina, &Cmd.DesligaModoPagina,
                          &Cmd.LigaItalico, &Cmd.DesligaItalico, &Cmd.LigaCondensado, &Cmd.DesligaCondensado})
        c->clear();
    // Assigning the list drops the inherited <i> and </i>, which this model handles through the
    // mode byte.
    TagsNaoSuportadas = QByteArrayList{"<msi>", "</beep>"} + kTagsModoPagina;
}

// Italic travels as bit 6 of ESC !; font B keeps its separate command.
QByteArray TFscEscCustomPos::ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar)
{
    return ComandoFonteComposto(tipoFonte, ligar, true, false);
}

// Uses the GS ( k framing with values of its own: type 2 becomes 0 and other types 1, the module
// is at least 2 wide, and the correction level is the raw number instead of an ASCII digit. The
// stored length again counts three bytes more than the code.
QByteArray TFscEscCustomPos::ComandoQrCode(const QByteArray &codigo)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    return Hex("1D 28 6B 03 00 31 41") + char(q.Tipo() == 2 ? 0 : 1) + Hex("1D 28 6B 03 00 31 42") +
           char(std::max(q.LarguraModulo(), 2)) + Hex("1D 28 6B 03 00 31 45") + char(q.ErrorLevel()) +
           Hex("1D 28 6B") + LE16(int(codigo.size()) + 3) + Hex("31 50 31") + codigo +
           Hex("1D 28 6B 03 00 31 51 31");
}

// Must stay empty along with the cleared page mode commands; the inherited method would send ESC T
// and ESC W.
QByteArray TFscEscCustomPos::ComandoConfiguraModoPagina()
{
    return QByteArray();
}

// Finds the model in two steps: the first identification byte decides which second query to send,
// and that reply is matched against known values. An empty first reply counts as 0 and skips the
// second query.
QString TFscEscCustomPos::LerInfo()
{
    Info.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("CUSTOM"));
    AdicionarInfo(QStringLiteral("Firmware"), QString::fromLatin1(PosPrinter->TxRx(Hex("1D 49 03"), 4)));
    QByteArray b = PosPrinter->TxRx(Hex("1D 49 01"), 1);
    QString modelo;
    const auto m = b.isEmpty() ? 0 : std::uint8_t(b[0]);
    if (m == 0x8E || m == 0xFF) {
        b = PosPrinter->TxRx(Hex("1D 49 FF"), 2);
        if (b == Hex("02 0A"))
            modelo = QStringLiteral("K3");
        else if (b == Hex("02 29"))
            modelo = QStringLiteral("Q3X");
        else if (b == Hex("02 4F"))
            modelo = QStringLiteral("Q3X ETH");
    } else if (m == '_' || m == 'e') {
        b = PosPrinter->TxRx(Hex("1D 49 05"), 1);
        if (b == Hex("BC"))
            modelo = QStringLiteral("KUBE II");
        else if (b == Hex("A6"))
            modelo = QStringLiteral("KUBE II ETH");
    }
    // b still holds the last identification reply. An unlisted model is therefore shown by its raw
    // bytes in readable form, from the second query if one was sent.
    if (modelo.isEmpty())
        modelo = TFscPosPrinter::TraduzirControles(b);
    AdicionarInfo(QStringLiteral("Modelo"), modelo);
    b = PosPrinter->TxRx(Hex("1D 49 02"), 1);
    AdicionarInfoLogica(QStringLiteral("Guilhotina"), bitSet(b, 0, 1));
    return Info.join(QStringLiteral("\r\n"));
}

// The keys are compared as numbers: the character '1' (49) is refused, although KeyCodeNumerico
// would turn it into 1.
void TFscEscCustomPos::VerificarKeyCodes()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (!(l.KeyCode1 == 1 && l.KeyCode2 == 0))
        throw EPosPrinterException(QStringLiteral("Custom apenas aceitas KeyCode1=1, KeyCode2=0"));
}

// Throws instead of returning an empty command, so a caller cannot mistake the missing feature for
// a stored logo. ComandoApagarLogo does the same.
QByteArray TFscEscCustomPos::ComandoGravarLogoRasterStr(const QByteArray &, int, int)
{
    throw EPosPrinterException(
        QStringLiteral("Comando GravarLogoRasterStr ainda não suportado na CustomPos"));
}

QByteArray TFscEscCustomPos::ComandoApagarLogo()
{
    throw EPosPrinterException(QStringLiteral("Comando ApagarLogo ainda não suportado na CustomPos"));
}

// Column bands are used whatever KeyCode2 holds, so the GS ( L raster form is not sent from here.
QByteArray TFscEscCustomPos::ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int)
{
    return ComandoImagemPorColunas(*this, raster, width, true);
}

// Star

TFscEscPosStar::TFscEscPosStar(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscPosStar");
    Cmd.Beep = Hex("1B 1D 07 01 02 05");
}

// FS . leaves the double-byte character mode, so that the page chosen by ESC t applies to single
// bytes. For a page the base does not know, FS . alone is sent.
QByteArray TFscEscPosStar::ComandoPaginaCodigo(TFscPosPaginaCodigo pagina)
{
    return Hex("1C 2E") + TFscEscPosEpson::ComandoPaginaCodigo(pagina);
}

// The drawer number has no effect: SinalInvertido picks the output and the pulse comes from
// TempoOFF. Dividing by 31 maps a byte-sized time onto 0 to 8, so 200 gives 6 and 255 gives 8.
QByteArray TFscEscPosStar::ComandoGaveta(int)
{
    const TFscConfigGaveta &g = PosPrinter->ConfigGaveta;
    return Hex("10 14 01") + char(g.SinalInvertido ? 1 : 0) + char(g.TempoOFF / 31);
}

// Uses GS r in place of DLE EOT. Either bit of a paper pair is enough here, and the drawer counts
// as open when its bit is set, the reverse of LerStatusEpson. Flags are added to status, and an
// exception leaves those found so far plus stErroLeitura.
void TFscEscPosStar::LerStatus(TFscPosPrinterStatus &status)
{
    using S = TFscPosTipoStatus;
    try {
        if (!PosPrinter->Ativo())
            PosPrinter->Ativar();
        QByteArray b = PosPrinter->TxRx(Hex("1D 72 01"));
        if (!b.isEmpty()) {
            if (bitSet(b, 0, 0) || bitSet(b, 0, 1))
                status.insert(S::stPoucoPapel);
            if (bitSet(b, 0, 2) || bitSet(b, 0, 3))
                status.insert(S::stSemPapel);
        }
        b = PosPrinter->TxRx(Hex("1D 72 02"));
        if (!b.isEmpty() && bitSet(b, 0, 0))
            status.insert(S::stGavetaAberta);
    } catch (const std::exception &) {
        status.insert(S::stErroLeitura);
    }
}

QString TFscEscPosStar::LerInfo()
{
    Info.clear();
    // Without a firmware answer the remaining queries are skipped and the result is empty, so a
    // silent printer is not asked again and again.
    if (!LerIdentificacao(true))
        return QString();
    // Asked once and outside a try block: an exception here leaves the method, unlike in the base
    // class.
    AdicionarInfo(QStringLiteral("Serial"),
                  QString::fromLatin1(PosPrinter->TxRx(Hex("1D 49 44"), 0, 0, true)));
    const QByteArray b = PosPrinter->TxRx(Hex("1D 49 32"), 1);
    AdicionarInfoLogica(QStringLiteral("Guilhotina"), bitSet(b, 0, 1));
    AdicionarInfoLogica(QStringLiteral("Cheque"), bitSet(b, 0, 3));
    AdicionarInfoLogica(QStringLiteral(" MICR"), bitSet(b, 0, 3));
    return Info.join(QStringLiteral("\r\n"));
}

// Bands follow one another without a line feed, the one difference from the column form used by
// TFscEscPosEpson.
QByteArray TFscEscPosStar::ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int)
{
    return ComandoImagemPorColunas(*this, raster, width, false);
}

// ZJiang

TFscEscZJiang::TFscEscZJiang(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscZJiang");
    // The full cut is given the same bytes as the inherited partial cut, so both requests act
    // alike.
    Cmd.CorteTotal = Hex("1D 56 01");
    Cmd.Beep = Hex("1B 42 01 03");
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.ImprimePagina.clear();
    // Extends the inherited list, so <msi> and the italic tags stay unsupported too.
    TagsNaoSuportadas += kTagsModoPagina;
}

// ESC Z does the whole job in one command, so its length is that of the code alone: 10 bytes give
// 0A 00, with no function bytes counted.
QByteArray TFscEscZJiang::ComandoQrCode(const QByteArray &codigo)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    static const char niveis[] = {'L', 'M', 'Q', 'H'};
    // ErrorLevel() indexes the table directly and must lie between 0 and 3. Modules wider than 8
    // are cut to 8.
    return Hex("1B 5A 00") + niveis[q.ErrorLevel()] + char(std::min(q.LarguraModulo(), 8)) +
           LE16(int(codigo.size())) + codigo;
}

// Accepts the number 1 with KeyCode2 = 0, the combination that leads the logo methods to the FS
// commands.
void TFscEscZJiang::VerificarKeyCodes()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (!(l.KeyCode1 == 1 && l.KeyCode2 == 0))
        throw EPosPrinterException(ModeloStr + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

// GPrinter

TFscEscGPrinter::TFscEscGPrinter(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscGPrinter");
    Cmd.Beep = Hex("1B 42 01 03");
}

// Datecs

TFscEscDatecs::TFscEscDatecs(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscDatecs");
    Cmd.Beep = Hex("07");
}

// The symbol is sent in one command with the plain code length. Correction levels count from 1
// here, so level 0 goes out as 1, and the module width is capped at 14.
QByteArray TFscEscDatecs::ComandoQrCode(const QByteArray &codigo)
{
    const TFscConfigQRCode &q = PosPrinter->ConfigQRCode;
    return Hex("1D 53 00 1D 51 06") + char(std::min(q.LarguraModulo(), 14)) + char(q.ErrorLevel() + 1) +
           LE16(int(codigo.size())) + codigo;
}

QString TFscEscDatecs::LerInfo()
{
    Info.clear();
    AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Datecs"));
    // One reply carries both fields by position: 22 characters of model, then 3 of firmware. A
    // shorter reply leaves the firmware empty and does not fail.
    const QString resposta = QString::fromLatin1(PosPrinter->TxRx(Hex("1B 5A"), 0, 0, false));
    AdicionarInfo(QStringLiteral("Modelo"), resposta.left(22).trimmed());
    AdicionarInfo(QStringLiteral("Firmware"), resposta.mid(22, 3).trimmed());
    QString serial;
    // A printer that does not report its serial still gets a complete listing, with that field
    // blank.
    try {
        serial = QString::fromLatin1(PosPrinter->TxRx(Hex("1B 4E"), 0, 0, false)).trimmed();
    } catch (const std::exception &) {
    }
    AdicionarInfo(QStringLiteral("Serial"), serial);
    // No query stands behind this value; it is fixed for the model.
    AdicionarInfo(QStringLiteral("Guilhotina"), QStringLiteral("0"));
    return Info.join(QStringLiteral("\r\n"));
}

void TFscEscDatecs::VerificarKeyCodes()
{
    const TFscConfigLogo &l = PosPrinter->ConfigLogo;
    if (!(l.KeyCode1 == 1 && l.KeyCode2 == 0))
        throw EPosPrinterException(ModeloStr + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

// Sunmi

TFscEscSunmi::TFscEscSunmi(TFscPosPrinter *owner) : TFscEscPosEpson(owner)
{
    ModeloStr = QStringLiteral("EscSunmi");
    Cmd.FonteA = Hex("1B 4D 00");
    // The reset is followed at once by the choice of font A, so that a reset printer starts in a
    // known font.
    Cmd.Zera = Hex("1B 40 1B 4D 00");
    Cmd.Beep = Hex("1B 1D 07 31 02 05");
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
    // Logo tags are listed as unsupported to match the three logo methods below, which yield no
    // bytes.
    TagsNaoSuportadas +=
        QByteArrayList{"</logo>", "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>"};
}

// Italic and font B both travel in ESC !. Font B shares bit 0 with condensed, so the bit clears
// when neither of them is active.
QByteArray TFscEscSunmi::ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar)
{
    return ComandoFonteComposto(tipoFonte, ligar, true, true);
}

// The model step carries fixed zeros in place of the configured type, which is why QrCodeEpson is
// asked to skip its own.
QByteArray TFscEscSunmi::ComandoQrCode(const QByteArray &codigo)
{
    return Hex("1D 28 6B 04 00 31 41 00 00") + QrCodeEpson(codigo, false);
}

QByteArray TFscEscSunmi::ComandoPaginaCodigo(TFscPosPaginaCodigo pagina)
{
    return Hex("1C 2E") + TFscEscPosEpson::ComandoPaginaCodigo(pagina);
}

QString TFscEscSunmi::LerInfo()
{
    Info.clear();
    if (!LerIdentificacao(true))
        return QString();
    AdicionarInfo(QStringLiteral("Serial"),
                  QString::fromLatin1(PosPrinter->TxRx(Hex("1D 49 44"), 0, 0, true)));
    // Read back from what LerIdentificacao stored in Info, so that call has to come first.
    const QString fabricante = InfoValue(QStringLiteral("Fabricante"));
    const QString modelo = InfoValue(QStringLiteral("Modelo"));
    // The cutter is inferred from the names, ignoring case: both the maker and the model text must
    // match, and an empty field counts as no cutter.
    AdicionarInfoLogica(QStringLiteral("Guilhotina"), fabricante.toLower().contains(QLatin1String("sunmi")) &&
                                                          modelo.toLower().contains(QLatin1String("nt")));
    return Info.join(QStringLiteral("\r\n"));
}

QByteArray TFscEscSunmi::ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int)
{
    return ComandoImagemPorColunas(*this, raster, width, false);
}

// An empty command, not an exception: printing a logo is silently skipped, as are storing and
// deleting one.
QByteArray TFscEscSunmi::ComandoLogo()
{
    return QByteArray();
}

QByteArray TFscEscSunmi::ComandoGravarLogoRasterStr(const QByteArray &, int, int)
{
    return QByteArray();
}

QByteArray TFscEscSunmi::ComandoApagarLogo()
{
    return QByteArray();
}

} // namespace tavil::platform::posprinter
