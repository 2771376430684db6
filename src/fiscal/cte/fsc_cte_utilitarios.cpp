// The component's helpers that need no service: the schema of a text, the contingency key and the event
// stream.

#include <QBuffer>

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/model/cte_tree.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

// Returns what lies between the first opening mark and the next closing mark: "<a>5</a>" with
// "<a>" and "</a>" gives "5". A missing mark gives an empty string.
QString entre(const QString &texto, const QString &abre, const QString &fecha)
{
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype ini = i + abre.size();
    const qsizetype fim = texto.indexOf(fecha, ini);
    return fim < 0 ? QString() : texto.mid(ini, fim - ini);
}

// Modulo 11 over the digits with weights 2 to 9 repeating from the rightmost one; 0 when a position is not
// a digit.
int digitoModulo11(const QString &digitos)
{
    // For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 11 - 5 = 6.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (!digitos[i].isDigit())
            return 0;
        soma += digitos[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return resto <= 1 ? 0 : 11 - resto;
}

} // namespace

TSchemaCTe TFscCTe::IdentificaSchema(const QString &xml) const
{
    // The marks are searched without the closing ">", so a tag with attributes such as Id still
    // matches. The text does not tell the three models apart here; the configured model does.
    if (xml.contains(QStringLiteral("<infCte"))) {
        switch (Configuracoes().GeralCTe.ModeloDF()) {
        case TModeloCTe::moGTVe:
            return TSchemaCTe::schGTVe;
        case TModeloCTe::moCTeOS:
            return TSchemaCTe::schCTeOS;
        default:
            return TSchemaCTe::schCTe;
        }
    }
    if (xml.contains(QStringLiteral("<infInut")))
        return TSchemaCTe::schInutCTe;
    if (xml.contains(QStringLiteral("<infEvento"))) {
        bool ok = false;
        const TfscTpEvento tipo = StrToTpEventoCTe(
            ok, entre(xml, QStringLiteral("<tpEvento>"), QStringLiteral("</tpEvento>")).trimmed());
        // A missing or unknown event code leaves ok false and is turned into teNaoMapeado, which
        // ends in the default branch as schErro.
        switch (ok ? tipo : TfscTpEvento::teNaoMapeado) {
        case TfscTpEvento::teCCe:
        case TfscTpEvento::teCancelamento:
        case TfscTpEvento::teEPEC:
        case TfscTpEvento::teMultiModal:
        case TfscTpEvento::tePrestDesacordo:
        case TfscTpEvento::teGTV:
        case TfscTpEvento::teComprEntrega:
        case TfscTpEvento::teCancComprEntrega:
        case TfscTpEvento::teCancPrestDesacordo:
            return TSchemaCTe::schEventoCTe;
        default:
            return TSchemaCTe::schErro;
        }
    }
    return TSchemaCTe::schErro;
}

// Builds the key from left to right: state, emission form, taker's document, total, two tax flags,
// day and check digit. With a taker's address and fields within their widths that makes 2 + 1 + 14
// + 14 + 1 + 1 + 2 + 1 = 36 digits.
QString TFscCTe::GerarChaveContingencia(const TCTe &cte)
{
    QString documento;
    const TEndereco *endereco = nullptr;
    // The taker is looked up in a fixed order: model 67 has its own group, then a filled toma4
    // wins, and otherwise toma03 points to one of the four parties.
    if (cte.ide.modelo == 67) {
        documento = cte.toma.CNPJCPF;
        endereco = &cte.toma.enderToma;
    } else if (!cte.ide.toma4.CNPJCPF.isEmpty()) {
        documento = cte.ide.toma4.CNPJCPF;
        endereco = &cte.ide.toma4.enderToma;
    } else {
        switch (cte.ide.toma03.Toma) {
        case TpcteTomador::tmRemetente:
            documento = cte.rem.CNPJCPF;
            endereco = &cte.rem.enderReme;
            break;
        case TpcteTomador::tmExpedidor:
            documento = cte.exped.CNPJCPF;
            endereco = &cte.exped.enderExped;
            break;
        case TpcteTomador::tmRecebedor:
            documento = cte.receb.CNPJCPF;
            endereco = &cte.receb.enderReceb;
            break;
        case TpcteTomador::tmDestinatario:
            documento = cte.dest.CNPJCPF;
            endereco = &cte.dest.enderDest;
            break;
        default:
            break;
        }
    }
    const TfscTipoEmissao forma = cte.ide.tpEmis;
    const QString digitoForma = (forma == TfscTipoEmissao::teContingencia || forma == TfscTipoEmissao::teDPEC)
                                    ? QStringLiteral("2")
                                : forma == TfscTipoEmissao::teFSDA ? QStringLiteral("5")
                                                                   : QStringLiteral("0");
    QString chave;
    if (endereco) {
        const bool exterior = endereco->UF == QLatin1String("EX");
        // The state is the front of the municipality code: 3550308 gives "35". A foreign taker
        // gets "99" and a document of 14 zeros.
        chave = exterior ? QStringLiteral("99") : QString::number(endereco->cMun).left(2);
        chave += digitoForma;
        chave += exterior ? QString(14, QLatin1Char('0'))
                          : documento.trimmed().rightJustified(14, QLatin1Char('0'));
    } else {
        chave = digitoForma;
    }
    // Formatting with two decimals and dropping the point leaves cents: 1234.5 becomes "1234.50",
    // then "123450", then "00000000123450".
    chave += shared::ApenasNumeros(QString::number(cte.vPrest.vTPrest.toDouble(), 'f', 2))
                 .rightJustified(14, QLatin1Char('0'));
    // Each flag is 1 when the tax value is not zero and 2 when it is: first the ICMS00 value, then
    // the one owed to the other state.
    chave += cte.imp.ICMS.ICMS00.vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += QString::number(cte.ide.dhEmi.toDateTime().date().day()).rightJustified(2, QLatin1Char('0'));
    // The check digit covers everything before it, so it has to be appended last.
    return chave + QString::number(digitoModulo11(chave));
}

bool TFscCTe::GravarStream(QBuffer &destino)
{
    TEventoCTe &eventos = EventoCTe();
    // Text that already exists is reused, so events changed after it was generated do not show
    // until XmlGerado is empty again.
    if (eventos.XmlGerado().isEmpty() && !eventos.Evento.empty())
        eventos.GerarXml();
    // QBuffer ignores setData while open, hence the close. The buffer is left closed, and a caller
    // that wants to read it as a device must open it.
    destino.close();
    destino.setData(eventos.XmlGerado().toUtf8());
    return true;
}

} // namespace tavil::fiscal::cte
