/*
 * Converts event types, distribution schemas and a few small enumerations to and from their text.
 * Event types are written from one table indexed by the enumeration's number, but read through
 * readers that each document family registers under its name, because several events share a code.
 * The registry is one process-wide list behind a shared mutex: registering takes it exclusively,
 * reading takes it shared. A family must be registered before its codes are read, or the answer is
 * teNaoMapeado with ok false. Schema names are looked up by position in a list, and an unknown one
 * throws instead of clearing ok.
 */
#include "fiscal/enums/event_codes.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

// A row doesn't name its value: its position in the table is the link to TfscTpEvento.
struct EventoRow
{
    const char *codigo;
    const char *nome; // sub-folder of the event files
};

// One row per value, in value order.
constexpr EventoRow kEventos[] = {
    {"-99999", "NaoMapeado"},                   // teNaoMapeado
    {"110110", "CCe"},                          // teCCe
    {"110111", "Cancelamento"},                 // teCancelamento
    {"210200", "ManifDestConfirmacao"},         // teManifDestConfirmacao
    {"210210", "ManifDestCiencia"},             // teManifDestCiencia
    {"210220", "ManifDestDesconhecimento"},     // teManifDestDesconhecimento
    {"210240", "ManifDestOperNaoRealizada"},    // teManifDestOperNaoRealizada
    {"110112", "Encerramento"},                 // teEncerramento
    {"110113", "EPEC"},                         // teEPEC
    {"110114", "InclusaoCondutor"},             // teInclusaoCondutor
    {"110160", "MultiModal"},                   // teMultiModal
    {"310620", "RegistroPassagem"},             // teRegistroPassagem
    {"510620", "RegistroPassagemBRId"},         // teRegistroPassagemBRId
    {"110140", "EPECNFe"},                      // teEPECNFe
    {"610600", "RegistroCTe"},                  // teRegistroCTe
    {"610501", "RegistroPassagemNFeCancelado"}, // teRegistroPassagemNFeCancelado
    {"610550", "RegistroPassagemNFeRFID"},      // teRegistroPassagemNFeRFID
    {"610601", "CTeCancelado"},                 // teCTeCancelado
    {"610611", "MDFeCancelado"},                // teMDFeCancelado
    {"990900", "VistoriaSuframa"},              // teVistoriaSuframa
    {"111500", "PedProrrog1"},                  // tePedProrrog1
    {"111501", "PedProrrog2"},                  // tePedProrrog2
    {"111502", "CanPedProrrog1"},               // teCanPedProrrog1
    {"111503", "CanPedProrrog2"},               // teCanPedProrrog2
    {"411500", "EventoFiscoPP1"},               // teEventoFiscoPP1
    {"411501", "EventoFiscoPP2"},               // teEventoFiscoPP2
    {"411502", "EventoFiscoCPP1"},              // teEventoFiscoCPP1
    {"411503", "EventoFiscoCPP2"},              // teEventoFiscoCPP2
    {"610500", "RegistroPassagemNFe"},          // teRegistroPassagemNFe
    {"990910", "ConfInternalizacao"},           // teConfInternalizacao
    {"000000", "CTeAutorizado"},                // teCTeAutorizado
    {"610610", "MDFeAutorizado"},               // teMDFeAutorizado
    {"610110", "PrestDesacordo"},               // tePrestDesacordo
    {"110170", "GTV"},                          // teGTV
    {"310610", "MDFeAutorizado2"},              // teMDFeAutorizado2
    {"110115", "NaoEmbarque"},                  // teNaoEmbarque
    {"310611", "MDFeCancelado2"},               // teMDFeCancelado2
    {"610614", "MDFeAutorizadoComCTe"},         // teMDFeAutorizadoComCTe
    {"610510", "RegPasNfeProMDFe"},             // teRegPasNfeProMDFe
    {"610514", "RegPasNfeProMDFeCte"},          // teRegPasNfeProMDFeCte
    {"610554", "RegPasAutMDFeComCte"},          // teRegPasAutMDFeComCte
    {"610615", "CancelamentoMDFeAutComCTe"},    // teCancelamentoMDFeAutComCTe
    {"790700", "AverbacaoExportacao"},          // teAverbacaoExportacao
    {"240130", "AutCteComplementar"},           // teAutCteComplementar
    {"240131", "CancCteComplementar"},          // teCancCteComplementar
    {"240140", "CTeSubstituicao"},              // teCTeSubstituicao
    {"240150", "CTeAnulacao"},                  // teCTeAnulacao
    {"240160", "LiberacaoEPEC"},                // teLiberacaoEPEC
    {"240170", "LiberacaoPrazoCanc"},           // teLiberacaoPrazoCanc
    {"440130", "AutorizadoRedespacho"},         // teAutorizadoRedespacho
    {"440140", "AutorizadoRedespIntermed"},     // teautorizadoRedespIntermed
    {"440150", "AutorizadoSubcontratacao"},     // teAutorizadoSubcontratacao
    {"440160", "AutorizadoServMultimodal"},     // teautorizadoServMultimodal
    {"110112", "CancelamentoPorSubstituicao"},  // teCancSubst
    {"110116", "AlteracaoPoltrona"},            // teAlteracaoPoltrona
    {"110180", ""},                             // teComprEntrega
    {"110181", ""},                             // teCancComprEntrega
    {"110115", ""},                             // teInclusaoDFe
    {"240140", ""},                             // teAutorizadoSubstituicao
    {"240150", ""},                             // teAutorizadoAjuste
    {"240170", ""},                             // teLiberacaoPrazoCancelado
    {"110116", ""},                             // tePagamentoOperacao
    {"110117", "ExcessoBagagem"},               // teExcessoBagagem
    {"310112", "EncerramentoFisco"},            // teEncerramentoFisco
    {"110130", "ComprEntregaNFe"},              // teComprEntregaNFe
    {"110131", "CancComprEntregaNFe"},          // teCancComprEntregaNFe
    {"110150", "AtorInteressadoNFe"},           // teAtorInteressadoNFe
    {"610130", "ComprEntregaCTe"},              // teComprEntregaCTe
    {"610131", "CancComprEntregaCTe"},          // teCancComprEntregaCTe
    {"110117", ""},                             // teConfirmaServMDFe
    {"110118", ""},                             // teAlteracaoPagtoServMDFe
    {"610111", "CancPrestDesacordo"},           // teCancPrestDesacordo
    {"110190", "InsucessoEntregaCTe"},          // teInsucessoEntregaCTe
    {"110191", "CancInsucessoEntregaCTe"},      // teCancInsucessoEntregaCTe
    {"110192", ""},                             // teInsucessoEntregaNFe
    {"110193", ""},                             // teCancInsucessoEntregaNFe
    {"110750", "ConcFinanceira"},               // teConcFinanceira
    {"110751", "CancConcFinanceira"},           // teCancConcFinanceira
};
// This checks the number of rows only, not their order. A new event needs its row at the same
// position as its enumerator, and the constant raised.
static_assert(std::size(kEventos) == kQuantidadeTpEvento);

// The mutex guards leitores, and every access to the list takes it first.
struct Registro
{
    std::shared_mutex mutex;
    std::vector<TStrToTpEventoDFe> leitores;
};

// The static local is built on the first call, in a thread-safe way, so a reader may be registered
// from another file's static initialisation whatever the order.
Registro &registro()
{
    static Registro r;
    return r;
}

// Changes only a to z and leaves accented letters as they are, so the result doesn't depend on
// locale. "nfe" and "NFe" both become "NFE".
QString emMaiusculasAscii(const QString &texto)
{
    QString result = texto;
    for (QChar &c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

// The order must follow TSchemaDFe, since the index of the matching name is cast straight to the
// enumeration.
constexpr const char *kSchemasDFe[] = {
    "schresNFe",         "schresEvento", "schprocNFe",       "schprocEventoNFe", "schresCTe",
    "schprocCTe",        "schprocCTeOS", "schprocEventoCTe", "schresMDFe",       "schprocMDFe",
    "schprocEventoMDFe", "schresBPe",    "schprocBPe",       "schprocEventoBPe", "schprocGTVe",
};

using Sit = TSituacaoDFe;
constexpr CodeRow<Sit> kSituacaoDFe[] = {
    {"1", Sit::snAutorizado}, {"2", Sit::snDenegado}, {"3", Sit::snCancelado}, {"4", Sit::snEncerrado}};

using Aut = TfscTipoAutor;
// The codes have gaps: "5" is taFisco, whose number is 3, and "4" matches no row, so it gives
// taEmpresaEmitente with ok false.
constexpr CodeRow<Aut> kTipoAutor[] = {
    {"1", Aut::taEmpresaEmitente},
    {"2", Aut::taEmpresaDestinataria},
    {"3", Aut::taEmpresa},
    {"5", Aut::taFisco},
    {"6", Aut::taRFB},
    {"9", Aut::taOutros},
};

using Op = TfscIndOperacao;
constexpr CodeRow<Op> kIndOperacao[] = {
    {"1", Op::ioConsultaCSC}, {"2", Op::ioNovoCSC}, {"3", Op::ioRevogaCSC}};

} // namespace

// The value is used as the row index: teCancelamento is 2, and row 2 holds "110111". Distinct
// values can write the same code, as teEncerramento and teCancSubst do with "110112", so the text
// alone doesn't lead back to the value.
QString TpEventoToStr(TfscTpEvento valor)
{
    const auto i = std::size_t(valor);
    return i < std::size(kEventos) ? QString::fromLatin1(kEventos[i].codigo) : QString();
}

QString TpEventoToNome(TfscTpEvento valor)
{
    const auto i = std::size_t(valor);
    // A number outside the table, possible through a cast, gives a null text instead of reading
    // past the end.
    return i < std::size(kEventos) ? QString::fromLatin1(kEventos[i].nome) : QString();
}

void RegistraStrToTpEventoDFe(TStrToTpEvento leitor, const QString &dfe)
{
    const QString nome = emMaiusculasAscii(dfe);
    Registro &r = registro();
    // The search and the append happen under one exclusive lock, so two threads can't both find
    // the name absent and add it twice.
    std::unique_lock lock(r.mutex);
    for (const TStrToTpEventoDFe &item : r.leitores) {
        if (item.NomeDFe == nome)
            return;
    }
    r.leitores.push_back({leitor, nome});
}

// Runs the family's reader while holding the shared lock. A reader must therefore not register
// another one, as that would wait for an exclusive lock on the mutex its own thread already holds.
TfscTpEvento StrToTpEventoDFe(bool &ok, const QString &codigo, const QString &dfe)
{
    const QString nome = emMaiusculasAscii(dfe);
    TfscTpEvento result = TfscTpEvento::teNaoMapeado;
    // Cleared first because no other line sets ok when the family has no reader.
    ok = false;
    Registro &r = registro();
    std::shared_lock lock(r.mutex);
    for (const TStrToTpEventoDFe &item : r.leitores) {
        // Names are unique in the list, so at most one reader runs and the loop needs no early
        // exit.
        if (item.NomeDFe == nome && item.StrToTpEventoMethod)
            result = item.StrToTpEventoMethod(ok, codigo);
    }
    return result;
}

// For "resNFe_v1.01.xsd" the text before the first underscore is "resNFe"; the prefix makes it
// "schresNFe", which is entry 0 of the list, so schresNFe is returned. A text without an
// underscore is used whole.
TSchemaDFe StrToSchemaDFe(const QString &schema)
{
    const qsizetype sublinhado = schema.indexOf(QLatin1Char('_'));
    QString nome = sublinhado >= 0 ? schema.left(sublinhado) : schema;
    if (!nome.startsWith(QLatin1StringView("sch"), Qt::CaseSensitive))
        nome.prepend(QLatin1StringView("sch"));
    // Both sides are put in capitals, so differences in ASCII case between the schema name and the
    // list don't matter.
    const QString procurado = emMaiusculasAscii(nome);
    for (std::size_t i = 0; i < std::size(kSchemasDFe); ++i) {
        if (emMaiusculasAscii(QString::fromLatin1(kSchemasDFe[i])) == procurado)
            return static_cast<TSchemaDFe>(i);
    }
    // The message quotes the name that was searched, with its prefix and without the version part.
    throw ESchemaDFeInvalido(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}

// An unknown code gives snAutorizado, the first row's value, with ok false, so callers must test
// ok before trusting the situation.
TAVIL_FISCAL_LEITURA(TSituacaoDFe, StrToSituacaoDFe, kSituacaoDFe)

TAVIL_FISCAL_LEITURA(TfscTipoAutor, StrToTipoAutor, kTipoAutor)

TAVIL_FISCAL_CONVERSAO(TfscIndOperacao, IndOperacaoToStr, StrToIndOperacao, kIndOperacao)

} // namespace tavil::fiscal
