#include "fiscal/cte/xml/cte_writer.h"
