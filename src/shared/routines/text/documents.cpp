/*
 * Checks and lays out Brazilian document numbers, telephones, e-mail addresses and postal codes.
 * Most layouts are lists of separator and length pairs run through MontaPedacos, while telephones
 * use the 1-based helpers Faixa and Posicao. CPF and CNPJ share one check-digit routine that
 * differs only in its highest weight. Postal codes are compared as integers against one range
 * table, which serves both the state check and the state lookup. The functions keep no state
 * beyond constant tables.
 */
#include "shared/routines/text/documents.h"

#include <initializer_list>

#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

namespace {

// One step of a layout: the separator to write and how many characters to take after it.
struct Pedaco
{
    const char *separador; // written before the piece
    int tamanho;
};

// Cuts the text into consecutive pieces, each preceded by its separator; missing digits simply make
// the pieces shorter (the separators stay).
QString MontaPedacos(const QString &texto, std::initializer_list<Pedaco> pedacos)
{
    QString resultado;
    int inicio = 0;
    for (const Pedaco &pedaco : pedacos) {
        resultado += QLatin1String(pedaco.separador);
        resultado += texto.mid(inicio, pedaco.tamanho);
        // Advances by the full length even when the text has run out; mid then returns an empty
        // text, which is why short input is harmless here. Characters beyond the last piece are
        // not copied.
        inicio += pedaco.tamanho;
    }
    return resultado;
}

QString LayoutCnpjCpf(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    // The length alone chooses the layout: 14 characters take the CNPJ form and any other count
    // the CPF form, so "12345678901" becomes 123.456.789-01.
    if (texto.size() == 14)
        return MontaPedacos(texto, {{"", 2}, {".", 3}, {".", 3}, {"/", 4}, {"-", 2}});
    return MontaPedacos(texto, {{"", 3}, {".", 3}, {".", 3}, {"-", 2}});
}

// Check digit of CPF and CNPJ: (sum x 10) mod 11 with 10 counting as 0.
int DigitoCadastro(const QString &base, int pesoMaximo)
{
    // A remainder of 3 gives 30 % 11 = 8, the same as 11 - 3. A remainder of 1 gives 10, which the
    // final % 10 turns into 0.
    return RestoModulo11(base, pesoMaximo, false) * 10 % 11 % 10;
}

bool ConfereDigitosCadastro(const QString &digitos, int pesoMaximo)
{
    // Needs at least two characters; ValidaCnpjCpf calls it only with 11 or 14.
    const QString base = digitos.left(digitos.size() - 2);
    const int primeiro = DigitoCadastro(base, pesoMaximo);
    // The second digit covers the base plus the computed first digit, not the typed one. For the
    // CPF base 123456789 the weighted sums are 210 and 255, which leave 1 and 2 and so give the
    // digits 0 and 9.
    const int segundo = DigitoCadastro(base + QString::number(primeiro), pesoMaximo);
    return digitos.right(2) == QString::number(primeiro) + QString::number(segundo);
}

// Dn-m of the 1-based description of the telephone layouts.
QString Faixa(const QString &d, int de, int ate)
{
    // Both ends are inclusive, so Faixa(d, 5, 8) is four characters. Past the end of the text the
    // result is shorter or empty.
    return d.mid(de - 1, ate - de + 1);
}

// A position past the end gives a null character, which never equals '0', so callers can test
// short or empty numbers without checking the length first.
QChar Posicao(const QString &d, int n)
{
    return n <= d.size() ? d[n - 1] : QChar();
}

// One run of postal codes belonging to a state, both ends included. Values are integers, so the
// leading zero of 01000-000 is gone and it is stored as 1000000.
struct FaixaCep
{
    const char *uf;
    int inicio;
    int fim;
};

// A state may have several rows, as AM, DF and GO do. The rows cover 1000000 to 99999999 without a
// hole except for the block in kCepSemEstadoInicio and kCepSemEstadoFim. Rows are searched in
// turn, so their order is free as long as they do not overlap.
constexpr FaixaCep kFaixasCep[] = {
    {"SP", 1000000, 19999999},  {"RJ", 20000000, 28999999}, {"ES", 29000000, 29999999},
    {"MG", 30000000, 39999999}, {"BA", 40000000, 48999999}, {"SE", 49000000, 49999999},
    {"PE", 50000000, 56999999}, {"AL", 57000000, 57999999}, {"PB", 58000000, 58999999},
    {"RN", 59000000, 59999999}, {"CE", 60000000, 63999999}, {"PI", 64000000, 64999999},
    {"MA", 65000000, 65999999}, {"PA", 66000000, 68899999}, {"AP", 68900000, 68999999},
    {"AM", 69000000, 69299999}, {"AM", 69400000, 69899999}, {"RR", 69300000, 69399999},
    {"AC", 69900000, 69999999}, {"DF", 70000000, 72799999}, {"DF", 73000000, 73699999},
    {"GO", 72800000, 72999999}, {"GO", 73700000, 76799999}, {"RO", 76800000, 76999999},
    {"TO", 77000000, 77999999}, {"MT", 78000000, 78899999}, {"MS", 79000000, 79999999},
    {"PR", 80000000, 87999999}, {"SC", 88000000, 89999999}, {"RS", 90000000, 99999999},
};

// This block sits between the MT and MS ranges. CepPertenceUF refuses it for every state, and
// UfDoCep answers an empty text because no row holds it.
constexpr int kCepSemEstadoInicio = 78900000;
constexpr int kCepSemEstadoFim = 78999999;

const FaixaCep *FaixaDoCep(int cep)
{
    for (const FaixaCep &faixa : kFaixasCep) {
        if (cep >= faixa.inicio && cep <= faixa.fim)
            return &faixa;
    }
    return nullptr;
}

bool CaractereEmailValido(QChar c)
{
    // Only capitals are listed, so the caller must convert the address to upper case first;
    // lower-case letters would be refused.
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
        return true;
    return QStringView(u"&'*+-./@=?^_{}~").contains(c);
}

} // namespace

bool ValidaCnpjCpf(const QString &documento)
{
    const QString digitos = SomenteNumerosVar(documento).toString().trimmed();
    if (digitos.isEmpty())
        return false;
    // Zeros add up to a sum of 0 and check digits 00, so this number would pass the calculation
    // and has to be refused by name.
    if (digitos == QLatin1String("00000000000000"))
        return false;
    // Numbers made of one repeated digit satisfy the CPF formula. For all ones, the weights 2 to
    // 10 add up to 54, which leaves 10, and 10 x 10 mod 11 is 1 again. Testing the length first
    // also keeps digitos[0] within the text.
    if (digitos.size() == 11 && digitos.count(digitos[0]) == 11)
        return false; // 000.000.000-00 up to 999.999.999-99
    // CNPJ weights run from 2 to 9 and then start again, while CPF weights run up to 11; hence the
    // 9 here and the 11 below.
    if (digitos.size() == 14) {
        // The all-ones number is taken as a CNPJ although its check digits do not match.
        return digitos == QLatin1String("11111111111111") || ConfereDigitosCadastro(digitos, 9);
    }
    if (digitos.size() == 11)
        return ConfereDigitosCadastro(digitos, 11);
    return false;
}

QString FormataCnpjCpf(const QString &documento)
{
    return LayoutCnpjCpf(ApenasNumeros(documento));
}

QString MascaraCnpjCpf(const QString &documento)
{
    return LayoutCnpjCpf(documento);
}

QString FormataDocumento(const QString &documento, int tipo)
{
    if (documento.isEmpty())
        return {};
    // The kind alone decides the layout, whatever the length, and the text is cut as received
    // without removing punctuation. Kind 1 turns "12345678901" into 123.45678.90/1.
    switch (tipo) {
    case 0:
        return MontaPedacos(documento, {{"(", 2}, {")", 4}, {"-", 4}});
    case 1:
        return MontaPedacos(documento, {{"", 3}, {".", 5}, {".", 2}, {"/", 1}});
    case 2:
        return MontaPedacos(documento, {{"", 3}, {".", 3}, {".", 3}, {"-", 2}});
    case 3:
        return MontaPedacos(documento, {{"", 5}, {"-", 3}});
    case 4:
        return MontaPedacos(documento, {{"", 2}, {".", 3}, {".", 3}, {"/", 4}, {"-", 2}});
    case 5: {
        QString banco = MontaPedacos(documento, {{"", 3}, {"-", 1}});
        // Bank 748 gets the letter X as its digit: "748" first becomes "748-" and then "748-X".
        if (documento.startsWith(QLatin1String("748")))
            banco += QLatin1Char('X');
        return banco;
    }
    case 6:
        return MontaPedacos(documento, {{"", 5}, {"-", 1}});
    default:
        return MontaPedacos(documento, {{"", 7}, {"-", 1}});
    }
}

bool ValidaPIS(const QString &pis)
{
    if (pis.size() != 11)
        return false;
    // Every character must be a digit before the last one is turned into a number by subtracting
    // '0'. Punctuation is not stripped, so a formatted number already fails on its length.
    for (QChar c : pis) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return RestoModulo11(pis.left(10), 9, true) == pis[10].unicode() - '0';
}

bool ValidaEmail(const QString &email)
{
    if (email.trimmed().isEmpty())
        return false;
    for (QChar c : MaiusculasAscii(email)) {
        if (!CaractereEmailValido(c))
            return false;
    }
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    // At least two characters must come before the single "@"; a missing one gives -1 and fails
    // the same test.
    if (arroba < 2 || email.count(QLatin1Char('@')) != 1)
        return false;
    // The domain needs a dot that is not its last character.
    if (!email.mid(arroba, email.size() - 1 - arroba).contains(QLatin1Char('.')))
        return false;
    // Refuses empty labels, both between two dots and right after the "@".
    if (email.contains(QLatin1String("..")) || email.contains(QLatin1String("@.")))
        return false;
    if (email.startsWith(QLatin1Char('.')) || email.endsWith(QLatin1Char('.')))
        return false;
    return email.size() <= 250;
}

QString FormataTelefoneExibicao(const QString &telefone)
{
    const QString d = ApenasNumeros(telefone);
    const int n = int(d.size());
    const QChar zero = QLatin1Char('0');
    const QString b = QStringLiteral(" ");
    const bool comecaZero = Posicao(d, 1) == zero;
    // The order of the tests below matters: service numbers and numbers with a leading zero must
    // be caught before the plain tests on the same lengths.
    if (comecaZero && Posicao(d, 3) == zero) {
        // Service numbers (0800, 0300).
        if (n == 11)
            return Faixa(d, 1, 4) + b + Faixa(d, 5, 7) + b + Faixa(d, 8, 11);
        if (n == 10)
            return Faixa(d, 1, 4) + b + Faixa(d, 5, 6) + b + Faixa(d, 7, 10);
        return d; // no layout for other lengths
    }
    // The leading zero is dropped from the display: "01133334444" becomes "11 3333 4444".
    if (comecaZero && n == 11)
        return Faixa(d, 2, 3) + b + Faixa(d, 4, 7) + b + Faixa(d, 8, 11);
    // Digits from the eleventh on follow " r. ", four at most: "113333444455" becomes "11 3333
    // 4444 r. 55".
    if (n >= 12)
        return Faixa(d, 1, 2) + b + Faixa(d, 3, 6) + b + Faixa(d, 7, 10) + QStringLiteral(" r. ") +
               Faixa(d, 11, 14);
    if (n == 8)
        return Faixa(d, 1, 4) + b + Faixa(d, 5, 8);
    if (comecaZero && n == 10)
        return Faixa(d, 2, 3) + b + Faixa(d, 4, 6) + b + Faixa(d, 7, 10);
    // Eight and nine digits carry no area code, so they are split in two: "987654321" becomes
    // "98765 4321".
    if (n == 9)
        return Faixa(d, 1, 5) + b + Faixa(d, 6, 9);
    if (n == 11)
        return Faixa(d, 1, 2) + b + Faixa(d, 3, 7) + b + Faixa(d, 8, 11);
    // Ten digits without a leading zero end here, as area code and two groups of four; so do the
    // lengths not handled above.
    return Faixa(d, 1, 2) + b + Faixa(d, 3, 6) + b + Faixa(d, 7, 10);
}

QString FormataNumeroWhatsApp(const QString &telefone, const QString &prefixo)
{
    const QString d = ApenasNumeros(telefone);
    // The first two digits are taken as the area code, so the number must start with it.
    const QString area = d.left(2);
    const QString assinante = d.mid(2);
    const bool celularNoveDigitos = assinante.size() == 9;
    const QString numero = celularNoveDigitos ? assinante.mid(1) : assinante;
    QString primeira = numero.left(4);
    const QString ultima = numero.mid(4, 4);
    if (celularNoveDigitos) {
        // Above area code 30, mobiles whose second digit is 8 or 9 are reached without the leading 9.
        const int ddd = area.toInt();
        // "11987654321" gives (11) 9.8765-4321 because 11 is not above 30. "51987654321" gives
        // (51) 8765-4321, but "51976543210" keeps its nine as (51) 9.7654-3210, since its second
        // digit is 7. Index 1 exists because this branch requires nine subscriber digits.
        if (ddd <= 30 || assinante[1] < QLatin1Char('8'))
            primeira = QStringLiteral("9.") + primeira;
    }
    return prefixo + QStringLiteral(" (") + area + QStringLiteral(") ") + primeira + QLatin1Char('-') +
           ultima;
}

const QStringList &EstadosBrasileiros()
{
    // Built on the first call and shared by reference afterwards. The order is by abbreviation,
    // whereas the table in NomeEstado is ordered by name (AP before AM there), so an index into
    // one does not fit the other.
    static const QStringList estados = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return estados;
}

bool UfValida(const QString &uf)
{
    // Each entry is wrapped as 1..2, so a search cannot match letters taken from two neighbours.
    // An empty text searches for "12", which does not occur, and is refused.
    static const QString kUfs =
        QStringLiteral("1AC21AL21AM21AP21BA21CE21DF21ES21GO21MA21MG21MS21MT21PA21PB21PE21PI2"
                       "1PR21RJ21RN21RO21RR21RS21SC21SE21SP21TO21EX21  2");
    return kUfs.contains(QLatin1Char('1') + MaiusculasAscii(uf) + QLatin1Char('2'));
}

QString NomeEstado(const QString &uf)
{
    struct Estado
    {
        const char *uf;
        const char *nome;
    };
    static constexpr Estado kEstados[] = {
        {"AC", "Acre"},
        {"AL", "Alagoas"},
        {"AP", "Amapá"},
        {"AM", "Amazonas"},
        {"BA", "Bahia"},
        {"CE", "Ceará"},
        {"DF", "Distrito Federal"},
        {"ES", "Espírito Santo"},
        {"GO", "Goiás"},
        {"MA", "Maranhão"},
        {"MT", "Mato Grosso"},
        {"MS", "Mato Grosso do Sul"},
        {"MG", "Minas Gerais"},
        {"PA", "Pará"},
        {"PB", "Paraíba"},
        {"PR", "Paraná"},
        {"PE", "Pernambuco"},
        {"PI", "Piauí"},
        {"RJ", "Rio de Janeiro"},
        {"RN", "Rio Grande do Norte"},
        {"RS", "Rio Grande do Sul"},
        {"RO", "Rondônia"},
        {"RR", "Roraima"},
        {"SC", "Santa Catarina"},
        {"SP", "São Paulo"},
        {"SE", "Sergipe"},
        {"TO", "Tocantins"},
    };
    for (const Estado &estado : kEstados) {
        if (uf == QLatin1String(estado.uf))
            return QString::fromUtf8(estado.nome);
    }
    return {};
}

bool CepPertenceUF(const QString &cep, const QString &uf)
{
    // "EX" is accepted before the postal code is looked at, so even an empty code passes.
    if (uf == QLatin1String("EX"))
        return true;
    const QString digitos = ApenasNumeros(cep);
    if (digitos.size() != 8)
        return cep.trimmed() == QLatin1String("-"); // a field marked as having no CEP
    const int numero = digitos.toInt();
    // Eight digits starting with 00 belong to no range; they must be refused here, because a
    // number without a range is accepted at the end.
    if (numero <= 999999)
        return false;
    if (numero >= kCepSemEstadoInicio && numero <= kCepSemEstadoFim)
        return false;
    // The ranges do not overlap: the CEP is refused only when it lies in another state's range.
    const FaixaCep *faixa = FaixaDoCep(numero);
    // The comparison is case-sensitive: 20040-002 lies in the RJ range, so "RJ" passes and "rj"
    // does not.
    return !faixa || uf == QLatin1String(faixa->uf);
}

QString UfDoCep(const QString &cep)
{
    const QString digitos = ApenasNumeros(cep);
    if (digitos.size() != 8)
        return {};
    const int numero = digitos.toInt();
    if (numero < 1000000)
        return QStringLiteral("SP");
    const FaixaCep *faixa = FaixaDoCep(numero);
    return faixa ? QString::fromLatin1(faixa->uf) : QString();
}

} // namespace tavil::shared
